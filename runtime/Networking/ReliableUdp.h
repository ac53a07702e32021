// Reliable delivery over UDP: datagrams carry a checksum and a sequence
// number, receivers acknowledge what they got and drop duplicates, senders
// repeat what stays unacknowledged. Layout (32-bit little-endian words):
// CRC-32 of every byte from offset 4, type (0 plain, 1 sequenced, 2
// acknowledgements), sequence number, payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kReliableHeaderSize = 12;

// network_send_udp on a reliable socket: the payload size, or a negative
// error.
long ReliableSend(int32_t socketId, const char* address, int32_t port, const uint8_t* bytes, size_t size);
// A datagram received by a reliable socket: true with the payload to
// deliver, false when nothing is delivered (bad checksum, duplicate,
// acknowledgement, unknown type, too short).
bool ReliableReceive(int32_t socketId, const uint8_t* datagram, size_t length, const std::string& sender,
                     int32_t senderPort, std::vector<uint8_t>* payload);
// The acknowledgement and resend passes of the step.
void ReliableUpdate();
// Forgets every peer and unacknowledged datagram (shut-down, tests).
void ReliableReset();
// The resend interval in seconds (3 by default); tests shorten it.
void SetReliableIntervals(double acknowledgeSeconds, double resendSeconds);
size_t ReliableUnacknowledgedCount();
