// The runtime's socket: a TCP stream or a UDP endpoint, with the packet
// framing that lets a stream be cut back into the packets that were sent
// (a 12-byte header: magic 0xDEADC0DE, 12, payload length, all 32-bit
// little-endian). Received packets become network data events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Networking/WebSocketFrames.h"

class kvServer;

constexpr uint32_t kPacketMagic = 0xDEADC0DEu;
constexpr uint32_t kPacketHeaderSize = 12;
// A framed packet may announce at most this much payload; a stream that
// announces more is cut off rather than buffered without end.
constexpr uint32_t kLargestPacket = 64u << 20;

enum SocketKind : int32_t { kSocketTcp = 0, kSocketUdp = 1, kSocketBluetooth = 2, kSocketWebSocket = 6 };
// Stream kinds (TCP-like) and datagram kinds (UDP-like).
inline bool IsStreamKind(int32_t kind) { return kind == 0 || kind == 3 || kind == 6; }
inline bool IsDatagramKind(int32_t kind) { return kind == 1 || kind == 4 || kind == 5; }

enum ConnectionState : int32_t {
  kStateNone = 0,
  kStateAwaitingAnswer = 1,
  kStateConnected = 2,
  kStateClosed = 3,
  kStateAwaitingUpgrade = 4,  // a WebSocket server's client before its upgrade request
};
// The client handshake step that waits for the WebSocket upgrade answer.
constexpr int32_t kHandshakeStepUpgrade = 4;

// 32-bit little-endian words of the wire formats.
inline void PutWord(uint8_t* to, uint32_t value) {
  for (int i = 0; i < 4; ++i) to[i] = uint8_t(value >> (8 * i));
}
inline uint32_t GetWord(const uint8_t* from) {
  return uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16 | uint32_t(from[3]) << 24;
}

// Logs the debug console's line for a failed socket operation, by the
// system's error number; errors the table does not name log nothing.
void LogSocketError(int error);

// Microseconds of the monotonic clock.
int64_t NetworkNowMicros();

class kvSocket {
 public:
  explicit kvSocket(int32_t kind);
  // Around an accepted handle.
  kvSocket(int handle, int32_t kind);
  ~kvSocket();
  kvSocket(const kvSocket&) = delete;
  kvSocket& operator=(const kvSocket&) = delete;

  bool Open();  // makes the handle of a listening or datagram socket
  bool Bind(uint16_t port);
  void Close();
  int Available() const;
  void SetTimeouts(int32_t receiveMs, int32_t sendMs);
  bool AvoidTimeWait();
  void ReadPeerName();

  // Framed and raw sends: bytes written, or a negative error. On a
  // WebSocket each goes as one binary frame (masked from a client).
  long SendPacket(const uint8_t* bytes, size_t size);
  long SendRaw(const uint8_t* bytes, size_t size);
  long SendFrame(const uint8_t* bytes, size_t size, bool withHeader);
  // Bytes as they are, never framed: the WebSocket upgrade's HTTP texts.
  long SendUnframed(const uint8_t* bytes, size_t size) { return Write(bytes, size); }
  // The next whole message of the WebSocket frames received so far.
  bool TakeMessage(std::vector<uint8_t>* message);
  // Hands the bytes to the WebSocket frame reader.
  void FeedFrames(const uint8_t* bytes, size_t size);
  // A datagram to address:port: the bytes sent including the header, or
  // -2 when sendto failed, -3 when fewer went, -1 when the host is unknown.
  long SendUdp(const char* address, int32_t port, const uint8_t* bytes, size_t size, bool withHeader);
  long Broadcast(int32_t port, const uint8_t* bytes, size_t size);

  // Reads what the stream holds and hands each whole packet on (to the
  // server when given); false when nothing could be read.
  bool ReceiveStream(kvServer* server);
  // Reads every waiting datagram and delivers it.
  void ReceiveDatagrams();
  // Raises the data event for one packet (its header stripped when framed).
  void DeliverPacket(const uint8_t* bytes, size_t size);
  // Waits up to timeoutMs (servers keep being polled) for `size` bytes and
  // takes them; false on time-out.
  bool ReadSync(int32_t timeoutMs, size_t size, std::vector<uint8_t>* out);

  int handle = -1;
  int broadcastHandle = -1;
  int32_t kind;
  int32_t state = kStateNone;
  bool connecting = false;
  bool handshakeAfterConnect = false;
  bool runtimeHandshake = false;
  bool handshakeRunning = false;
  bool reliable = false;
  int32_t handshakeStep = 0;
  int64_t handshakeStart = 0;
  int64_t connectStart = 0;
  bool hasReceiveBuffer = false;
  std::vector<uint8_t> pending;  // unfinished tail of the stream
  int32_t id = -1;
  std::string addressText;
  int32_t port = 0;
  int32_t peerPort = 0;
  int32_t receiveTimeout = 120;
  int32_t sendTimeout = 120;
  kvServer* server = nullptr;
  std::string upgradeKey;  // the key of our WebSocket upgrade request

 private:
  long Write(const uint8_t* bytes, size_t size);
  void CutPackets(const uint8_t* bytes, size_t size, kvServer* server);
  websocket::FrameReader& Frames();
  std::vector<uint8_t> receiveBuffer_;
  std::vector<uint8_t> sendBuffer_;
  std::unique_ptr<websocket::FrameReader> frames_;
};

// Writes the 12-byte packet header for a payload of `size` bytes.
void WritePacketHeader(uint8_t* to, uint32_t size);
