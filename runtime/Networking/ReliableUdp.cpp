#include "runtime/Networking/ReliableUdp.h"

#include <algorithm>
#include <list>

#include "runtime/Networking/Network.h"
#include "runtime/Networking/kvSocket.h"
#include "runtime/Support/Checksum.h"
#include "runtime/Support/Console.h"

namespace {

constexpr size_t kRingSize = 255;

struct Peer {
  std::string address;
  int32_t port;
  int32_t socket;
  uint32_t received[kRingSize] = {};
  uint8_t firstPending = 0;
  uint8_t nextFree = 0;
  int64_t lastAcknowledgement;
};

struct Unacknowledged {
  uint32_t sequence;
  std::vector<uint8_t> datagram;
  std::string address;
  int32_t socket;
  int32_t port;
  int64_t sent;
};

std::list<Peer> peers;
std::list<Unacknowledged> unacknowledged;  // oldest first
uint32_t nextSequence = 1;
double acknowledgeInterval = 1.0;
double resendInterval = 3.0;

std::vector<uint8_t> BuildDatagram(uint32_t type, uint32_t sequence, const uint8_t* payload, size_t size) {
  std::vector<uint8_t> datagram(kReliableHeaderSize + size);
  PutWord(&datagram[4], type);
  PutWord(&datagram[8], sequence);
  if (size > 0) std::copy(payload, payload + size, datagram.begin() + kReliableHeaderSize);
  PutWord(&datagram[0], Crc32Update(datagram.data() + 4, datagram.size() - 4));
  return datagram;
}

long SendDatagram(int32_t socketId, const std::string& address, int32_t port, const std::vector<uint8_t>& datagram) {
  kvSocket* socket = NetworkSocketOf(socketId);
  if (socket == nullptr) return -1;
  return socket->SendUdp(address.c_str(), port, datagram.data(), datagram.size(), false);
}

// Sent now and kept until acknowledged, whatever the send answered.
long SendTracked(int32_t socketId, const std::string& address, int32_t port, uint32_t type, const uint8_t* payload,
                 size_t size) {
  const uint32_t sequence = nextSequence++;
  std::vector<uint8_t> datagram = BuildDatagram(type, sequence, payload, size);
  const long sent = SendDatagram(socketId, address, port, datagram);
  unacknowledged.push_back({sequence, std::move(datagram), address, socketId, port, NetworkNowMicros()});
  return sent;
}

size_t Waiting(const Peer& peer) { return (peer.nextFree + kRingSize - peer.firstPending) % kRingSize; }

// `full`: the ring holds kRingSize waiting numbers (next free has come round
// to first pending).
void SendAcknowledgements(Peer& peer, bool full) {
  const size_t count = full ? kRingSize : Waiting(peer);
  if (count == 0) return;
  std::vector<uint8_t> numbers(count * 4);
  for (size_t i = 0; i < count; ++i) PutWord(&numbers[i * 4], peer.received[(peer.firstPending + i) % kRingSize]);
  SendTracked(peer.socket, peer.address, peer.port, 2, numbers.data(), numbers.size());
  peer.firstPending = peer.nextFree;
  peer.lastAcknowledgement = NetworkNowMicros();
}

// False for a duplicate.
bool Record(int32_t socketId, const std::string& address, int32_t port, uint32_t sequence) {
  auto found = std::find_if(peers.begin(), peers.end(), [&](const Peer& peer) {
    return peer.port == port && peer.socket == socketId && peer.address == address;
  });
  if (found != peers.end()) {
    if (std::find(std::begin(found->received), std::end(found->received), sequence) != std::end(found->received)) {
      DebugConsole->Output("Already received packet %d from %s:%d\n", int(sequence), address.c_str(), port);
      return false;
    }
  } else {
    peers.push_back(Peer{address, port, socketId});
    peers.back().lastAcknowledgement = NetworkNowMicros();
    found = std::prev(peers.end());
  }
  found->received[found->nextFree] = sequence;
  found->nextFree = uint8_t((found->nextFree + 1) % kRingSize);
  if (found->nextFree == found->firstPending) SendAcknowledgements(*found, true);
  return true;
}

// Only the peer a datagram went to may acknowledge it: another sender
// cannot cancel its resends.
void Acknowledge(int32_t socketId, const std::string& address, int32_t port, uint32_t sequence) {
  const auto found = std::find_if(unacknowledged.begin(), unacknowledged.end(), [&](const Unacknowledged& record) {
    return record.sequence == sequence && record.socket == socketId && record.port == port && record.address == address;
  });
  if (found != unacknowledged.end()) unacknowledged.erase(found);
}

bool Elapsed(int64_t since, double seconds) { return float(NetworkNowMicros() - since) / 1000000.0f > float(seconds); }

}  // namespace

long ReliableSend(int32_t socketId, const char* address, int32_t port, const uint8_t* bytes, size_t size) {
  const long sent = SendTracked(socketId, address != nullptr ? address : "", port, 1, bytes, size);
  if (sent < 0) return sent;
  return sent >= long(kReliableHeaderSize + 1) ? sent - long(kReliableHeaderSize) : -4;
}

bool ReliableReceive(int32_t socketId, const uint8_t* datagram, size_t length, const std::string& sender,
                     int32_t senderPort, std::vector<uint8_t>* payload) {
  if (length < 8 || Crc32Update(datagram + 4, length - 4) != GetWord(datagram)) {
    DebugConsole->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", sender.c_str(),
                         senderPort);
    return false;
  }
  const uint8_t type = datagram[4];
  if (type == 0) {
    payload->assign(datagram + 8, datagram + length);
    return true;
  }
  if ((type != 1 && type != 2) || length < kReliableHeaderSize) {
    DebugConsole->Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", sender.c_str(), senderPort);
    return false;
  }
  if (!Record(socketId, sender, senderPort, GetWord(datagram + 8))) return false;
  if (type == 1) {
    payload->assign(datagram + kReliableHeaderSize, datagram + length);
    return true;
  }
  for (size_t at = kReliableHeaderSize; at + 4 <= length; at += 4) {
    Acknowledge(socketId, sender, senderPort, GetWord(datagram + at));
  }
  return false;
}

void ReliableUpdate() {
  for (Peer& peer : peers) {
    if (peer.nextFree != peer.firstPending && Elapsed(peer.lastAcknowledgement, acknowledgeInterval)) {
      SendAcknowledgements(peer, false);
    }
  }
  while (!unacknowledged.empty() && Elapsed(unacknowledged.front().sent, resendInterval)) {
    Unacknowledged record = std::move(unacknowledged.front());
    unacknowledged.pop_front();
    if (!NetworkIdKnown(record.socket)) continue;
    if (SendDatagram(record.socket, record.address, record.port, record.datagram) < 0) continue;
    record.sent = NetworkNowMicros();
    unacknowledged.push_back(std::move(record));
  }
}

void ReliableReset() {
  peers.clear();
  unacknowledged.clear();
}

void SetReliableIntervals(double acknowledgeSeconds, double resendSeconds) {
  acknowledgeInterval = acknowledgeSeconds;
  resendInterval = resendSeconds;
}

size_t ReliableUnacknowledgedCount() { return unacknowledged.size(); }
