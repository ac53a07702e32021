// A growing text on the C heap, as the byte-code disassembler builds its
// listing: appends grow the capacity by half again (or to half again what the
// append needs), and the text stays terminated.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

class TextAccumulator {
 public:
  TextAccumulator() = default;
  ~TextAccumulator() { std::free(text_); }
  TextAccumulator(const TextAccumulator&) = delete;
  TextAccumulator& operator=(const TextAccumulator&) = delete;

  // Appends `count` bytes; false, keeping the text, when no room could be had.
  bool Append(const char* data, size_t count) {
    if (!Reserve(count)) return false;
    std::memcpy(text_ + length_, data, count);
    length_ += count;
    text_[length_] = '\0';
    return true;
  }
  bool Append(const char* text) { return Append(text, std::strlen(text)); }

  const char* Text() const { return text_ != nullptr ? text_ : ""; }
  size_t Length() const { return length_; }
  size_t Capacity() const { return capacity_; }
  void Clear() {
    length_ = 0;
    if (text_ != nullptr) text_[0] = '\0';
  }

 private:
  // Room for `count` more bytes and the terminator.
  bool Reserve(size_t count) {
    const size_t needed = length_ + count + 1;
    if (needed <= capacity_) return true;
    size_t capacity = (capacity_ != 0 ? capacity_ : count) * 3 / 2;
    if (capacity < needed) capacity = needed * 3 / 2;
    char* grown = static_cast<char*>(std::malloc(capacity));
    if (grown == nullptr) return false;
    if (text_ != nullptr) std::memcpy(grown, text_, length_ + 1);
    std::free(text_);
    text_ = grown;
    capacity_ = capacity;
    return true;
  }

  char* text_ = nullptr;
  size_t capacity_ = 0;
  size_t length_ = 0;
};
