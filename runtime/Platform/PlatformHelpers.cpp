#include "runtime/Platform/PlatformHelpers.h"

#include <cstring>

#include "host/win32/Environment.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountUtf8Characters(const char* text) {
  int count = 0;
  for (; *text != '\0'; ++text) {
    if (!IsContinuationByte(*text)) ++count;
  }
  return count;
}

}  // namespace

char* GetEnvironmentVariableUTF8(const char* name) {
  const char* value = HostGetEnvironment(name);
  if (value == nullptr) return nullptr;
  size_t length = std::strlen(value);
  if (length >= UINT32_MAX) return nullptr;
  char* copy = static_cast<char*>(MEM_ALLOC(static_cast<uint32_t>(length + 1), true));
  if (copy != nullptr) std::memcpy(copy, value, length);
  return copy;
}

uint32_t RoundUpPowerOfTwo(uint32_t v) {
  // Spread the highest set bit of v - 1 into every lower bit, then step to
  // the next power; 0 wraps to 0 and so does anything above 2^31.
  v -= 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return v + 1;
}

int ConvertHashToNewline(char* text) {
  if (text == nullptr) return 0;
  if (NewDataFormat) return CountUtf8Characters(text);
  // The text only shrinks ("\#" becomes one byte), so the write position
  // never overtakes the read position.
  char* write = text;
  for (const char* read = text; *read != '\0'; ++read) {
    if (read[0] == '\\' && read[1] == '#') {
      *write++ = '#';
      ++read;
    } else if (*read == '#') {
      *write++ = '\n';
    } else {
      *write++ = *read;
    }
  }
  *write = '\0';
  return CountUtf8Characters(text);
}

bool VertexBufferPlatformCheck() { return false; }
