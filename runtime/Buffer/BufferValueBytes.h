// The bytes a script value gives for a buffer data type, as buffer writes,
// pokes and fills store them.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class BufferValueBytes {
 public:
  BufferValueBytes() = default;
  BufferValueBytes(const BufferValueBytes&) = delete;
  BufferValueBytes& operator=(const BufferValueBytes&) = delete;
  ~BufferValueBytes();

  // A number's little-endian encoding, or the text of a string or text
  // type (with its zero byte for buffer_string). False for an unknown type
  // or a value that gives no text (undefined, arrays, pointers).
  bool Encode(int type, const ScriptValue& value);

  const uint8_t* bytes = nullptr;
  int64_t count = 0;

 private:
  bool EncodeText(int type, const ScriptValue& value);

  uint8_t number_[8] = {};
  char* owned_ = nullptr;  // a number's text, made for the text types
};
