#include "runtime/Networking/kvSocket.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "host/inet/HostSocket.h"
#include "runtime/Networking/Network.h"
#include "runtime/Networking/ReliableUdp.h"
#include "runtime/Networking/kvServer.h"
#include "runtime/Support/Console.h"

namespace {

constexpr size_t kBuiltinReceiveBuffer = 65536;
constexpr size_t kClientReceiveBuffer = 4096;

// "-networkdebug": 16 bytes a row, offset, hex, then letters and digits.
void Dump(const char* prefix, const uint8_t* bytes, size_t size) {
  DebugConsole->Output("%s\n", prefix);
  for (size_t row = 0; row < size; row += 16) {
    std::string line;
    char piece[16];
    std::snprintf(piece, sizeof piece, "%08x :: ", unsigned(row));
    line += piece;
    const size_t end = std::min(size, row + 16);
    for (size_t i = row; i < end; ++i) {
      std::snprintf(piece, sizeof piece, " %02x", bytes[i]);
      line += piece;
    }
    line += '\t';
    for (size_t i = row; i < end; ++i) {
      line += ' ';
      line += std::isalnum(bytes[i]) ? char(bytes[i]) : '.';
    }
    DebugConsole->Output("%s\n", line.c_str());
  }
}

// The lines keep the names the runtime has always logged for these errors,
// whatever the platform calls them.
struct SocketErrorText {
  int error;
  const char* text;
};
constexpr SocketErrorText kSocketErrorTexts[] = {
    {EINTR, "Error (WSAEINTR): interrupted system call\n"},
    {EBADF, "Error (WSAEBADF): bad file number\n"},
    {EACCES, "Error (WSAEACCES): permission denied\n"},
    {EFAULT, "Error (WSAEFAULT): bad address\n"},
    {EINVAL, "Error (WSAEINVAL): invalid argument\n"},
    {EMFILE, "Error (WSAEMFILE): too many open files\n"},
    {EWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
    {EINPROGRESS, "Error (WSAEINPROGRESS): operation now in progress\n"},
    {EALREADY, "Error (WSAEALREADY): operation already in progress\n"},
    {ENOTSOCK, "Error (WSAENOTSOCK): socket operation on non-socket\n"},
    {EDESTADDRREQ, "Error (WSAEDESTADDRREQ): destination address required\n"},
    {EMSGSIZE, "Error (WSAEDESTADDRREQ): message too long\n"},
    {EPROTOTYPE, "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"},
    {ENOPROTOOPT, "Error (WSAEPROTOTYPE): bad protocol option / protocol not available\n"},
    {EPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
    {EOPNOTSUPP, "Error (WSAEOPNOTSUPP): operation not supported on socket\n"},
    {ETIMEDOUT, "Error (WSAETIMEDOUT): Connection timed out.\n"},
    {ECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
};

}  // namespace

void LogSocketError(int error) {
  for (const SocketErrorText& entry : kSocketErrorTexts) {
    if (entry.error == error) {
      DebugConsole->Output("%s", entry.text);
      return;
    }
  }
}

int64_t NetworkNowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void WritePacketHeader(uint8_t* to, uint32_t size) {
  PutWord(to, kPacketMagic);
  PutWord(to + 4, kPacketHeaderSize);
  PutWord(to + 8, size);
}

kvSocket::kvSocket(int32_t socketKind) : kind(socketKind) { receiveBuffer_.resize(kBuiltinReceiveBuffer); }

kvSocket::kvSocket(int acceptedHandle, int32_t socketKind) : handle(acceptedHandle), kind(socketKind) {
  receiveBuffer_.resize(kClientReceiveBuffer);
  hasReceiveBuffer = true;
}

kvSocket::~kvSocket() {
  HostSocketClose(handle);
  HostSocketClose(broadcastHandle);
}

bool kvSocket::Open() {
  if (handle < 0) {
    if (!IsStreamKind(kind) && !IsDatagramKind(kind)) return false;
    handle = HostSocketOpen(IsStreamKind(kind));
    if (handle < 0) {
      LogSocketError(errno);
      DebugConsole->Output("Error: Can't create socket\n");
      return false;
    }
  }
  if (IsStreamKind(kind)) {
    if (!HostSocketSetNoDelay(handle) || !HostSocketSetLinger(handle, false, 0)) {
      DebugConsole->Output("Error (0x%08x): Could not set socket option\n", unsigned(errno));
      return false;
    }
  }
  SetTimeouts(receiveTimeout, sendTimeout);
  return true;
}

bool kvSocket::Bind(uint16_t bindPort) {
  if (HostSocketBind(handle, bindPort)) return true;
  DebugConsole->Output("Error (0x%8x): Can't bind port\n", unsigned(errno));
  DebugConsole->Output("Setting SO_REUSEADDR and retrying...");
  HostSocketSetReuseAddress(handle);
  if (HostSocketBind(handle, bindPort)) return true;
  DebugConsole->Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", unsigned(errno));
  return false;
}

void kvSocket::Close() {
  HostSocketClose(handle);
  handle = -1;
}

int kvSocket::Available() const { return handle >= 0 ? HostSocketAvailable(handle) : 0; }

void kvSocket::SetTimeouts(int32_t receiveMs, int32_t sendMs) {
  receiveTimeout = receiveMs;
  sendTimeout = sendMs;
  if (handle >= 0) HostSocketSetTimeouts(handle, receiveMs, sendMs);
}

bool kvSocket::AvoidTimeWait() {
  if (HostSocketSetLinger(handle, true, 0)) return true;
  DebugConsole->Output("Error (0x%08x): Could not set socket option\n", unsigned(errno));
  return false;
}

void kvSocket::ReadPeerName() {
  HostAddress peer;
  if (handle < 0 || !HostSocketPeer(handle, &peer)) return;
  addressText = HostAddressText(peer);
  peerPort = peer.port;
}

// The whole frame goes or the send times out: a stream must never carry
// half a packet followed by the next one.
long kvSocket::Write(const uint8_t* bytes, size_t size) {
  if (handle < 0) return -1;
  const long written = HostSocketWriteAll(handle, bytes, size, sendTimeout);
  if (written < 0) LogSocketError(errno);
  return written;
}

long kvSocket::SendPacket(const uint8_t* bytes, size_t size) {
  if (kind == kSocketWebSocket) return SendFrame(bytes, size, true);
  sendBuffer_.resize(size + kPacketHeaderSize);
  WritePacketHeader(sendBuffer_.data(), uint32_t(size));
  if (size > 0) std::memcpy(sendBuffer_.data() + kPacketHeaderSize, bytes, size);
  if (NetworkDebugTrace()) Dump("WRI : ", sendBuffer_.data(), sendBuffer_.size());
  return Write(sendBuffer_.data(), sendBuffer_.size());
}

long kvSocket::SendRaw(const uint8_t* bytes, size_t size) {
  if (kind == kSocketWebSocket) return SendFrame(bytes, size, false);
  return Write(bytes, size);
}

// A client masks its frames with a key of its own; a server's clients send
// them plain.
long kvSocket::SendFrame(const uint8_t* bytes, size_t size, bool withHeader) {
  const size_t header = withHeader ? kPacketHeaderSize : 0;
  sendBuffer_.resize(size + header);
  if (withHeader) WritePacketHeader(sendBuffer_.data(), uint32_t(size));
  if (size > 0) std::memcpy(sendBuffer_.data() + header, bytes, size);
  uint8_t key[4];
  if (server == nullptr) websocket::RandomMaskKey(key);
  const std::vector<uint8_t> frame = websocket::EncodeFrame(websocket::kFinal | websocket::kOpBinary,
                                                            sendBuffer_.data(), sendBuffer_.size(),
                                                            server == nullptr ? key : nullptr);
  if (NetworkDebugTrace()) Dump("WRI : ", frame.data(), frame.size());
  // Callers count what they sent, as on a plain stream: the frame's own
  // header is not theirs.
  const long written = Write(frame.data(), frame.size());
  return written < 0 ? written : long(sendBuffer_.size());
}

websocket::FrameReader& kvSocket::Frames() {
  if (frames_ == nullptr) {
    frames_ = std::make_unique<websocket::FrameReader>(
        [this](uint8_t first, const uint8_t* payload, size_t size) {
          uint8_t key[4];
          if (server == nullptr) websocket::RandomMaskKey(key);
          const std::vector<uint8_t> pong =
              websocket::EncodeFrame(first, payload, size, server == nullptr ? key : nullptr);
          Write(pong.data(), pong.size());
        },
        [](const std::string& line) { DebugConsole->Output("%s", line.c_str()); });
  }
  frames_->socketId = id;
  return *frames_;
}

void kvSocket::FeedFrames(const uint8_t* bytes, size_t size) { Frames().Feed(bytes, size); }

bool kvSocket::TakeMessage(std::vector<uint8_t>* message) { return Frames().Next(message); }

long kvSocket::SendUdp(const char* address, int32_t toPort, const uint8_t* bytes, size_t size, bool withHeader) {
  HostAddress target;
  if (!HostResolve(address, &target)) return -1;
  target.port = uint16_t(toPort);
  const size_t header = withHeader ? kPacketHeaderSize : 0;
  sendBuffer_.resize(size + header);
  if (withHeader) WritePacketHeader(sendBuffer_.data(), uint32_t(size));
  if (size > 0) std::memcpy(sendBuffer_.data() + header, bytes, size);
  if (handle < 0) return -2;
  const long sent = HostSocketSendTo(handle, target, sendBuffer_.data(), sendBuffer_.size());
  if (sent < 0) return -2;
  if (size_t(sent) < sendBuffer_.size()) return -3;
  return sent;
}

long kvSocket::Broadcast(int32_t toPort, const uint8_t* bytes, size_t size) {
  if (broadcastHandle < 0) {
    broadcastHandle = HostSocketOpen(false);
    if (broadcastHandle < 0) return -2;
    HostSocketSetBroadcast(broadcastHandle);
  }
  const long sent = HostSocketSendTo(broadcastHandle, {0xFFFFFFFFu, uint16_t(toPort)}, bytes, size);
  return sent < 0 ? -2 : size_t(sent) < size ? -3 : 0;
}

bool kvSocket::ReceiveStream(kvServer* owner) {
  int waiting = Available();
  if (waiting <= 0) return false;
  size_t count = 0;
  while (waiting > 0) {
    if (receiveBuffer_.size() - count < size_t(waiting)) receiveBuffer_.resize(count + size_t(waiting) + 16384);
    const long got = HostSocketRead(handle, receiveBuffer_.data() + count, size_t(waiting));
    if (got <= 0) break;
    count += size_t(got);
    if (got < waiting) break;
    waiting = Available();
  }
  if (count == 0) return false;
  if (kind != kSocketWebSocket || state == kStateAwaitingUpgrade) {
    CutPackets(receiveBuffer_.data(), count, owner);
    return true;
  }
  FeedFrames(receiveBuffer_.data(), count);
  std::vector<uint8_t> message;
  while (TakeMessage(&message)) CutPackets(message.data(), message.size(), owner);
  return true;
}

// Joins the new bytes to the kept tail and hands on each whole packet; an
// unframed start makes all remaining bytes one packet.
void kvSocket::CutPackets(const uint8_t* bytes, size_t size, kvServer* owner) {
  std::vector<uint8_t> run;
  run.swap(pending);
  run.insert(run.end(), bytes, bytes + size);
  size_t at = 0;
  while (at < run.size()) {
    const size_t left = run.size() - at;
    size_t packet = left;
    if (left >= kPacketHeaderSize && GetWord(&run[at]) == kPacketMagic && GetWord(&run[at + 4]) == kPacketHeaderSize) {
      const uint32_t payload = GetWord(&run[at + 8]);
      if (payload > kLargestPacket) {
        DebugConsole->Output("Socket(%d): packet of %u bytes refused, stream dropped\n", id, payload);
        return;
      }
      packet = kPacketHeaderSize + payload;
      if (packet > left) {
        pending.assign(run.begin() + long(at), run.end());
        return;
      }
    } else if (left < kPacketHeaderSize && left >= 4 && GetWord(&run[at]) == kPacketMagic) {
      pending.assign(run.begin() + long(at), run.end());  // a header cut short
      return;
    }
    if (owner != nullptr) {
      owner->OnData(this, &run[at], packet);
    } else {
      DeliverPacket(&run[at], packet);
    }
    at += packet;
  }
}

void kvSocket::ReceiveDatagrams() {
  while (Available() > 0) {
    if (receiveBuffer_.size() < size_t(Available())) receiveBuffer_.resize(receiveBuffer_.size() + 32768);
    HostAddress sender;
    const long got = HostSocketReadFrom(handle, receiveBuffer_.data(), receiveBuffer_.size(), &sender);
    if (got <= 0) break;
    addressText = HostAddressText(sender);
    port = sender.port;
    if (reliable) {
      std::vector<uint8_t> payload;
      if (ReliableReceive(id, receiveBuffer_.data(), size_t(got), addressText, sender.port, &payload)) {
        DeliverPacket(payload.data(), payload.size());
      }
    } else {
      DeliverPacket(receiveBuffer_.data(), size_t(got));
    }
  }
}

void kvSocket::DeliverPacket(const uint8_t* bytes, size_t size) {
  if (NetworkDebugTrace()) Dump("RCV : ", bytes, size);
  const uint8_t* payload = bytes;
  size_t length = size;
  if (size >= kPacketHeaderSize && GetWord(bytes) == kPacketMagic && GetWord(bytes + 4) == kPacketHeaderSize) {
    // Never past what arrived, whatever the header claims.
    length = std::min<size_t>(GetWord(bytes + 8), size - kPacketHeaderSize);
    payload = bytes + kPacketHeaderSize;
  }
  const std::vector<uint8_t> copy(payload, payload + length);
  RaiseDataEvent(id, copy.data(), copy.size(), addressText, port);
}

bool kvSocket::ReadSync(int32_t timeoutMs, size_t size, std::vector<uint8_t>* out) {
  const int64_t start = NetworkNowMicros();
  // After its upgrade a WebSocket carries each handshake message as a frame.
  const bool framed = kind == kSocketWebSocket && handshakeStep != kHandshakeStepUpgrade;
  for (;;) {
    if (handle < 0) return false;
    if (framed) {
      const int waiting = Available();
      if (waiting > 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(waiting));
        const long read = HostSocketRead(handle, bytes.data(), bytes.size());
        if (read > 0) FeedFrames(bytes.data(), size_t(read));
      }
      if (TakeMessage(out)) return true;
    } else if (size_t(Available()) >= size) {
      out->resize(size);
      size_t got = 0;
      while (got < size) {
        const long read = HostSocketRead(handle, out->data() + got, size - got);
        if (read <= 0) return false;
        got += size_t(read);
      }
      return true;
    }
    // A peer that refused us or went away will send nothing more.
    if (HostSocketPeerClosed(handle)) return false;
    if (NetworkNowMicros() - start > int64_t(timeoutMs) * 1000) {
      if (timeoutMs > 0) DebugConsole->Output("Socket(%d): Synchronous read timed out.\n", id);
      return false;
    }
    PollNetworkServers();
    HostSocketWaitReadable(handle, 1);
  }
}
