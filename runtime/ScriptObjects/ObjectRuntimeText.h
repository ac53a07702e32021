// The UTF-16 copy of a text that String objects of the object runtime keep
// beside their UTF-8 text, because their methods index by UTF-16 code units.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// An owned heap object: a KIND_PTR value with VALUE_FLAG_OWNS_POINTEE deletes
// it when released (on whichever thread releases the value).
using COwnedObject = ValuePointee;

class C_UTF16String : public COwnedObject {
 public:
  // The UTF-16 form of a zero-terminated UTF-8 text (null reads as empty).
  // Sequences are decoded by their lead byte without further checks; a
  // sequence cut short by the terminator ends the text there.
  explicit C_UTF16String(const char* text);
  ~C_UTF16String() override;
  C_UTF16String(const C_UTF16String&) = delete;
  C_UTF16String& operator=(const C_UTF16String&) = delete;

  // Position of the first occurrence of `needle` at or after `start`
  // (0 <= start), -1 when none; an empty needle answers min(start, length).
  int32_t IndexOf(const C_UTF16String& needle, int32_t start) const;

  uint16_t* units = nullptr;  // memory-manager block of length units; null when empty
  int32_t length = 0;         // UTF-16 code units
};
