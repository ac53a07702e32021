// Typed fields of saved games: numbers and texts written through a buffer's
// typed writes and read back through its typed reads. Every read answers
// whether the field was there, so a save cut short is refused instead of
// read as -3 (the value a buffer gives past its end).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Buffer/IBuffer.h"

inline void WriteSaveS32(IBuffer& buffer, int32_t number) { buffer.Write(eBuffer_S32, MakeRealValue(number)); }
inline void WriteSaveU32(IBuffer& buffer, uint32_t number) { buffer.Write(eBuffer_U32, MakeRealValue(number)); }
inline void WriteSaveF32(IBuffer& buffer, float number) { buffer.Write(eBuffer_F32, MakeRealValue(number)); }
inline void WriteSaveF64(IBuffer& buffer, double number) { buffer.Write(eBuffer_F64, MakeRealValue(number)); }
inline void WriteSaveFlag(IBuffer& buffer, bool flag) { WriteSaveS32(buffer, flag ? 1 : 0); }
void WriteSaveString(IBuffer& buffer, const char* text);

// One typed number into the buffer's scratch value, as a double.
inline bool ReadSaveNumber(IBuffer& buffer, int type, double& number) {
  if (buffer.Read(type, buffer.scratch) != kBufferOk) return false;
  number = ValueToReal(buffer.scratch);
  return true;
}

inline bool ReadSaveS32(IBuffer& buffer, int32_t& number) {
  double read;
  if (!ReadSaveNumber(buffer, eBuffer_S32, read)) return false;
  number = int32_t(int64_t(read));
  return true;
}

inline bool ReadSaveU32(IBuffer& buffer, uint32_t& number) {
  double read;
  if (!ReadSaveNumber(buffer, eBuffer_U32, read)) return false;
  number = uint32_t(int64_t(read));
  return true;
}

inline bool ReadSaveF32(IBuffer& buffer, float& number) {
  double read;
  if (!ReadSaveNumber(buffer, eBuffer_F32, read)) return false;
  number = float(read);
  return true;
}

inline bool ReadSaveF64(IBuffer& buffer, double& number) { return ReadSaveNumber(buffer, eBuffer_F64, number); }

inline bool ReadSaveFlag(IBuffer& buffer, bool& flag) {
  int32_t number = 0;
  if (!ReadSaveS32(buffer, number)) return false;
  flag = number != 0;
  return true;
}

bool ReadSaveString(IBuffer& buffer, std::string& text);
