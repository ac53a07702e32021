// A real grow buffer (alignment 1) for tests of the saved-game formats,
// with its written bytes also kept as a vector the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/Buffer/Buffer.h"

class ByteBuffer : public Buffer_Standard {
 public:
  using Bytes = std::vector<uint8_t>;

  ByteBuffer() { IBuffer_Construct(this, 0, eBuffer_Grow, 1); }
  // Holds the bytes, positioned at their start.
  explicit ByteBuffer(const Bytes& bytes) : ByteBuffer() {
    IBuffer_WriteBytes(this, bytes.data(), 1, int64_t(bytes.size()));
    Seek(eBuffer_SeekStart, 0);
    Sync();
  }

  int Write(int type, const ScriptValue& value) override {
    const int result = Buffer_Standard::Write(type, value);
    Sync();
    return result;
  }
  int WriteRaw(int rawKind, const void* bytes, int32_t count) override {
    const int result = Buffer_Standard::WriteRaw(rawKind, bytes, count);
    Sync();
    return result;
  }

  // The bytes written so far as 32-bit numbers.
  std::vector<uint32_t> Words() const {
    std::vector<uint32_t> words;
    for (size_t i = 0; i + 4 <= data.size(); i += 4) {
      uint32_t word;
      std::memcpy(&word, data.data() + i, 4);
      words.push_back(word);
    }
    return words;
  }

  // The bytes written so far (hides the buffer's own data pointer inside
  // this class; the buffer operations keep using theirs).
  Bytes data;

 private:
  void Sync() { data.assign(IBuffer::data, IBuffer::data + usedSize); }
};
