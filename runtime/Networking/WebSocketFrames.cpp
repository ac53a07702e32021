#include "runtime/Networking/WebSocketFrames.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include "runtime/Support/Checksum.h"

namespace websocket {
namespace {

constexpr char kAcceptSuffix[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// A frame's header as read: where its payload starts and how long it is.
struct FrameHeader {
  uint8_t first = 0;
  bool masked = false;
  uint8_t key[4] = {};
  size_t payloadAt = 0;
  uint64_t length = 0;
};

// False while the header is not all there.
bool ReadHeader(const std::vector<uint8_t>& bytes, FrameHeader* header) {
  if (bytes.size() < 2) return false;
  header->first = bytes[0];
  header->masked = (bytes[1] & 0x80) != 0;
  uint64_t length = bytes[1] & 0x7F;
  size_t at = 2;
  const int extra = length == 126 ? 2 : length == 127 ? 8 : 0;
  if (bytes.size() < at + size_t(extra)) return false;
  if (extra > 0) {
    length = 0;
    for (int i = 0; i < extra; ++i) length = length << 8 | bytes[at + size_t(i)];
    at += size_t(extra);
  }
  if (header->masked) {
    if (bytes.size() < at + 4) return false;
    std::memcpy(header->key, &bytes[at], 4);
    at += 4;
  }
  header->payloadAt = at;
  header->length = length;
  return true;
}

// The value of a header line named exactly `name`, from two characters
// after its colon; empty when the line is another.
bool HeaderValue(std::string_view line, std::string_view name, std::string_view* value) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || line.substr(0, colon) != name) return false;
  *value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string_view();
  return true;
}

// Calls `visit` with each line of an HTTP head (CR, LF or CR LF ends one).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    visit(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace

std::vector<uint8_t> EncodeFrame(uint8_t firstByte, const uint8_t* payload, size_t size, const uint8_t* maskKey) {
  std::vector<uint8_t> frame;
  frame.reserve(size + 14);
  frame.push_back(firstByte);
  const uint8_t maskBit = maskKey != nullptr ? 0x80 : 0;
  if (size <= 125) {
    frame.push_back(uint8_t(maskBit | size));
  } else if (size < 65536) {
    frame.push_back(maskBit | 126);
    frame.push_back(uint8_t(size >> 8));
    frame.push_back(uint8_t(size));
  } else {
    frame.push_back(maskBit | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(uint8_t(uint64_t(size) >> shift));
  }
  if (maskKey != nullptr) frame.insert(frame.end(), maskKey, maskKey + 4);
  const size_t at = frame.size();
  frame.insert(frame.end(), payload, payload + size);
  if (maskKey != nullptr) {
    for (size_t i = 0; i < size; ++i) frame[at + i] ^= maskKey[i % 4];
  }
  return frame;
}

void RandomMaskKey(uint8_t key[4]) {
  static thread_local std::random_device source;
  const uint32_t word = source();
  std::memcpy(key, &word, 4);
}

FrameReader::FrameReader(std::function<void(uint8_t, const uint8_t*, size_t)> answerPing,
                         std::function<void(const std::string&)> note)
    : answerPing_(std::move(answerPing)), note_(std::move(note)) {}

void FrameReader::Feed(const uint8_t* bytes, size_t size) { bytes_.insert(bytes_.end(), bytes, bytes + size); }

bool FrameReader::Next(std::vector<uint8_t>* message) {
  char line[160];
  while (!bytes_.empty()) {
    const uint8_t first = bytes_[0];
    const int opcode = first & 0x0F;
    const bool known = opcode <= kOpBinary || opcode >= kOpClose;
    if (!known || opcode > kOpPong) {
      std::snprintf(line, sizeof line, "Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n",
                    socketId, opcode, first, int(bytes_.size()));
      note_(line);
      bytes_.clear();
      return false;
    }
    FrameHeader header;
    if (!ReadHeader(bytes_, &header)) return false;
    if (header.length > kLargestMessage) {
      std::snprintf(line, sizeof line, "Socket(%d): WebSocket frame of %llu bytes refused, stream dropped\n",
                    socketId, static_cast<unsigned long long>(header.length));
      note_(line);
      bytes_.clear();
      fragments_.clear();
      return false;
    }
    const size_t end = header.payloadAt + size_t(header.length);
    if (bytes_.size() < end) return false;
    uint8_t* payload = bytes_.data() + header.payloadAt;
    if (header.masked) {
      for (size_t i = 0; i < size_t(header.length); ++i) payload[i] ^= header.key[i % 4];
    }
    if (opcode == kOpClose) {
      if (header.length < 2) {
        std::snprintf(line, sizeof line, "Socket(%d): Connection closed, no error.\n", socketId);
      } else {
        std::snprintf(line, sizeof line, "Socket(%d): Connection closed, error code %d.\n", socketId,
                      payload[0] << 8 | payload[1]);
      }
      note_(line);
      bytes_.clear();
      return false;
    }
    const bool final = (first & kFinal) != 0;
    if (opcode == kOpPing) answerPing_(uint8_t((first & kFinal) | kOpPong), payload, size_t(header.length));
    if (opcode <= kOpBinary) {
      if (final && opcode != kOpContinuation) {
        message->assign(payload, payload + header.length);
        fragments_.clear();
      } else {
        if (opcode != kOpContinuation) fragments_.clear();
        if (fragments_.size() + header.length > kLargestMessage) fragments_.clear();
        fragments_.insert(fragments_.end(), payload, payload + header.length);
        if (final) message->swap(fragments_), fragments_.clear();
      }
    }
    bytes_.erase(bytes_.begin(), bytes_.begin() + long(end));
    if (opcode <= kOpBinary && final) return true;
  }
  return false;
}

std::string UpgradeRequest(std::string* key) {
  uint8_t nonce[16];
  for (int i = 0; i < 16; i += 4) RandomMaskKey(nonce + i);
  *key = Base64Text(nonce, sizeof nonce);
  return "GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + *key +
         "\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

bool CheckUpgradeResponse(const uint8_t* bytes, size_t size, const std::string& key, size_t* headerLength) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const size_t end = text.find("\r\n\r\n");
  if (size < 12 || text.compare(0, 12, "HTTP/1.1 101") != 0 || end == std::string_view::npos) return false;
  *headerLength = end + 4;
  const std::string expected = AcceptValue(key);
  bool proven = false;
  ForEachLine(text.substr(0, end), [&](std::string_view line) {
    std::string_view value;
    if (HeaderValue(line, "Sec-WebSocket-Accept", &value)) proven = value == expected;
  });
  return proven;
}

std::string AcceptValue(const std::string& key) {
  SHA1Context context;
  SHA1Reset(&context);
  const std::string joined = key + kAcceptSuffix;
  SHA1Input(&context, reinterpret_cast<const uint8_t*>(joined.data()), joined.size());
  SHA1Result(&context);
  uint8_t digest[20];
  SHA1DigestBytes(&context, digest);
  return Base64Text(digest, sizeof digest);
}

std::string ReadUpgradeRequest(const uint8_t* bytes, size_t size, std::string* key) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  if (size < 4 || text.compare(0, 3, "GET") != 0) return "first packet isn't a HTTP request";
  bool upgrade = false, connection = false, haveKey = false;
  std::string failure;
  ForEachLine(text, [&](std::string_view line) {
    std::string_view value;
    if (HeaderValue(line, "Upgrade", &value)) {
      upgrade = true;
      if (value.compare(0, 9, "websocket") != 0 && failure.empty()) failure = "'Upgrade' is not 'websocket'";
    } else if (HeaderValue(line, "Connection", &value)) {
      connection = true;
      if (value.find("Upgrade") == std::string_view::npos && failure.empty())
        failure = "'Connection' does not contain 'Upgrade'";
    } else if (HeaderValue(line, "Sec-WebSocket-Key", &value)) {
      haveKey = true;
      key->assign(value);
    }
  });
  if (!failure.empty()) return failure;
  if (!haveKey) return "'Sec-WebSocket-Key' was not sent";
  if (!connection) return "'Connection' was not sent";
  if (!upgrade) return "'Upgrade' was not sent";
  return "";
}

std::string UpgradeResponse(const std::string& key) {
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
         AcceptValue(key) + "\r\n\r\n";
}

}  // namespace websocket
