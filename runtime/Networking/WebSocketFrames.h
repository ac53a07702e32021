// WebSocket framing (RFC 6455) as the runtime's sockets use it: binary
// frames out, frames in cut back into whole messages (fragments joined,
// pings answered, closes noted), and both sides of the upgrade handshake.
// No socket here: the socket feeds bytes in and sends what comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace websocket {

constexpr uint8_t kFinal = 0x80;
constexpr uint8_t kOpContinuation = 0, kOpText = 1, kOpBinary = 2, kOpClose = 8, kOpPing = 9, kOpPong = 10;
// A message may hold at most this much; a peer announcing more is cut off
// rather than buffered without end.
constexpr uint64_t kLargestMessage = 64u << 20;

// One frame: the first byte (final flag and opcode), the length in its
// shortest form, the masking key and masked payload when a key is given.
std::vector<uint8_t> EncodeFrame(uint8_t firstByte, const uint8_t* payload, size_t size, const uint8_t* maskKey);

// Four bytes no peer can predict, for a client's masking key.
void RandomMaskKey(uint8_t key[4]);

// Cuts received bytes into messages. Bytes of an unfinished frame are kept
// until the rest arrives; fragments are joined into one message.
class FrameReader {
 public:
  // `answerPing` receives the pong frame's first byte and payload to send;
  // `note` a line for the debug console (closes, unknown opcodes).
  FrameReader(std::function<void(uint8_t firstByte, const uint8_t* payload, size_t size)> answerPing,
              std::function<void(const std::string& line)> note);

  void Feed(const uint8_t* bytes, size_t size);
  // The next whole message, false when none is complete. A close frame or
  // an unknown opcode ends the parsing of what was received (the rest is
  // dropped) after its line is noted.
  bool Next(std::vector<uint8_t>* message);
  // Bytes received and not yet taken.
  size_t Buffered() const { return bytes_.size(); }
  int32_t socketId = -1;  // for the noted lines

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> fragments_;
  std::function<void(uint8_t, const uint8_t*, size_t)> answerPing_;
  std::function<void(const std::string&)> note_;
};

// Client side of the upgrade: the request to send (with a fresh random key
// written to *key) and the check of the server's answer: it must switch
// protocols and prove it read our key. *headerLength receives the bytes
// the answer's header takes (frames may follow it in the same read).
std::string UpgradeRequest(std::string* key);
bool CheckUpgradeResponse(const uint8_t* bytes, size_t size, const std::string& key, size_t* headerLength);

// Server side: the accept value for a client's key, and the check of a
// client's request: empty failure text and the key, or the failure text.
std::string AcceptValue(const std::string& key);
std::string ReadUpgradeRequest(const uint8_t* bytes, size_t size, std::string* key);
std::string UpgradeResponse(const std::string& key);

}  // namespace websocket
