// The body of the buffer load fuzz target, shared with the unit tests that
// run it over hand-made bad inputs in every build.
//
// The input is loaded the way buffer_load loads a file, then read back as
// untrusted data: typed reads, peeks and seeks driven by its own bytes on a
// buffer of the kind and alignment its first bytes choose, decompression,
// base64 decoding and digests. Memory errors are the sanitizers' to find;
// the body checks the buffer's own invariants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

// position never negative, used size inside the data.
inline bool BufferIsSound(const IBuffer& buffer) {
  return buffer.position >= 0 && buffer.usedSize >= 0 && buffer.usedSize <= buffer.size && buffer.size >= 0;
}

// Script errors that the bytes provoke (a text read back and then written
// as a number) are recorded instead of ending the run; console lines are
// dropped.
class QuietRun {
 public:
  QuietRun() : debug_(DebugConsole), output_(OutputConsole) { DebugConsole = OutputConsole = &silent_; }
  ~QuietRun() {
    DebugConsole = debug_;
    OutputConsole = output_;
  }

 private:
  ErrorSuppressionScope suppressed_;
  DummyConsole silent_;
  tagIConsole* debug_;
  tagIConsole* output_;
};

inline bool RunBufferLoadInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return true;
  QuietRun quiet;
  bool sound = true;

  // buffer_load: an empty grow buffer takes the whole file.
  IBuffer* loaded = NewEmptyBuffer();
  IBuffer_CopyFrom(loaded, data, int64_t(size), 0, -1, 0);
  sound = sound && loaded->size == int32_t(size) && loaded->usedSize == int32_t(size);

  // The same bytes in a buffer whose kind and alignment the input picks,
  // read by the input's own instructions.
  const int kind = size > 0 ? data[0] % 5 : eBuffer_Fixed;
  const int alignment = size > 1 ? 1 << (data[1] % 11) : 1;
  IBuffer* reader = NewBuffer(int32_t(size), kind, alignment);
  IBuffer_CopyFrom(reader, data, int64_t(size), 0, -1, 0);
  ScriptValue value = MakeRealValue(0.0);
  for (size_t i = 2; i + 1 < size && i < 4096; i += 2) {
    const int type = data[i] % 14;
    const int32_t offset = int32_t(int8_t(data[i + 1])) * 977;
    switch (data[i] >> 6) {
      case 0: reader->Read(type, value); break;
      case 1: reader->Peek(offset, type, value); break;
      case 2: reader->Seek(data[i + 1] % 3, offset); break;
      default: reader->Poke(offset, type, value); break;
    }
    sound = sound && BufferIsSound(*reader);
  }
  FreeValue(value);

  int32_t length = 0;
  uint8_t* inflated = loaded->Decompress(&length);
  sound = sound && (inflated != nullptr || length == 0);
  MEM_FREE(inflated);

  const std::string text(reinterpret_cast<const char*>(data), size);
  IBuffer* decoded = NewEmptyBuffer();
  decoded->FromBase64(text.c_str(), size > 2 ? data[2] : 0, -1);
  sound = sound && BufferIsSound(*decoded);

  ScriptValue digest = MakeUndefinedValue();
  reader->Md5(digest, size > 3 ? int8_t(data[3]) : 0, size > 4 ? int8_t(data[4]) * 131 : -1);
  reader->Sha1(digest, size > 5 ? int8_t(data[5]) : 0, -1);
  reader->ToBase64(digest, size > 6 ? int8_t(data[6]) : 0, -1);
  FreeValue(digest);
  reader->CopyTo(size > 7 ? int8_t(data[7]) : 0, -1, decoded, size > 8 ? int8_t(data[8]) : 0);
  sound = sound && BufferIsSound(*decoded);

  delete decoded;
  delete reader;
  delete loaded;
  return sound;
}
