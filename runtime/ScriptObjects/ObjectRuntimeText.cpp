#include "runtime/ScriptObjects/ObjectRuntimeText.h"

#include <algorithm>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"

namespace {

// Decodes the code point at *cursor by its lead byte and advances past it.
// Continuation bytes are not checked, except that a terminator ends the
// sequence (the cursor then stops on it).
uint32_t NextCodePoint(const unsigned char** cursor) {
  const unsigned char* p = *cursor;
  const uint32_t lead = p[0];
  int extra = 0;
  uint32_t point = lead;
  if (lead >= 0x80) {
    if (lead >= 0xF0 && lead <= 0xF7) {
      extra = 3;
      point = lead & 0x07;
    } else if (lead & 0x20) {
      extra = 2;
      point = lead & 0x0F;
    } else {
      extra = 1;
      point = lead & 0x1F;
    }
  }
  ++p;
  for (int i = 0; i < extra; ++i) {
    if (*p == 0) break;
    point = (point << 6) | (*p & 0x3F);
    ++p;
  }
  *cursor = p;
  return point;
}

}  // namespace

C_UTF16String::C_UTF16String(const char* text) {
  if (text == nullptr) return;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  int32_t count = 0;
  for (const unsigned char* p = start; *p != 0;) count += NextCodePoint(&p) > 0xFFFF ? 2 : 1;
  length = count;
  if (count == 0) return;
  units = static_cast<uint16_t*>(MEM_ALLOC(uint32_t(count) * 2, true));
  int32_t written = 0;
  for (const unsigned char* p = start; *p != 0;) {
    const uint32_t point = NextCodePoint(&p);
    if (point < 0x10000) {
      units[written++] = uint16_t(point);
    } else {
      units[written++] = uint16_t(0xD800 | (((point - 0x10000) >> 10) & 0x3FF));
      units[written++] = uint16_t(0xDC00 | (point & 0x3FF));
    }
  }
}

C_UTF16String::~C_UTF16String() { MEM_FREE(units); }

int32_t C_UTF16String::IndexOf(const C_UTF16String& needle, int32_t start) const {
  if (start < 0) start = 0;
  if (needle.length == 0) return std::min(start, length);
  if (start >= length) return -1;
  for (int32_t position = start; position + needle.length <= length; ++position) {
    if (std::memcmp(units + position, needle.units, size_t(needle.length) * 2) == 0) return position;
  }
  return -1;
}
