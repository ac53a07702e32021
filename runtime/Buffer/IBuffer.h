// The data buffer interface that value saving and the game-state save use.
// The buffer module proper (growing, wrapping and fixed buffers, the buffer_*
// built-ins) implements it; this header is the part other modules rely on.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// Buffer data type codes (all little-endian).
enum BufferDataType : int {
  eBuffer_U32 = 5,
  eBuffer_S32 = 6,
  eBuffer_F32 = 8,
  eBuffer_F64 = 9,
  eBuffer_U64 = 12,
};

class IBuffer {
 public:
  virtual ~IBuffer() = default;
  // Converts the value to the data type and writes it at the write position.
  virtual void Write(int type, const ScriptValue& value) = 0;
  // Reads one item at the read position into value (numbers as KIND_REAL,
  // 64-bit integers as KIND_INT64) and advances; false when fewer bytes
  // than the item needs are left (value then KIND_UNDEFINED).
  virtual bool Read(int type, ScriptValue& value) = 0;
  // base 0: from the start.
  virtual void Seek(int base, int64_t offset) = 0;
  // Writes the text and its terminating zero.
  virtual void WriteString(const char* text) = 0;
  // A memory-manager copy of the zero-terminated text at the read position;
  // null when no terminator is left in the buffer.
  virtual char* ReadString() = 0;
  // Bytes between the read position and the end of the data.
  virtual int64_t BytesLeft() const = 0;

  // Filled by callers before a write, read after a read.
  ScriptValue scratch = MakeRealValue(0.0);
};

inline void IBuffer_WriteString(IBuffer& buffer, const char* text) { buffer.WriteString(text); }
inline char* IBuffer_ReadString(IBuffer& buffer) { return buffer.ReadString(); }
