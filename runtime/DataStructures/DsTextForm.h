// Text form of the data structures: the upper-case hexadecimal text of a
// little-endian record (a type code, the kind's counts, then the values),
// which scripts keep in save files and read back in later runs. The value
// helpers shared by every kind (WriteValue, ReadValue, DsOpenTextForm ...)
// are declared in DsRegistry.h; this header adds the older colon form that
// map texts may still use.
//
// Texts are user-editable, so readers trust nothing: a count that the data
// cannot hold, data that ends early or arrays nested beyond
// kDsMaxArrayNesting refuse the whole text and leave no half-built
// structure.
#pragma once

#include <cstdint>

// Deepest nesting of arrays inside arrays that the form writes and reads.
inline constexpr int kDsMaxArrayNesting = 256;

// Colon form fields: hexadecimal digits up to the next "," or ":" or the
// end of the text; *cursor is left on that character.
//
// A real: up to 16 digits giving the double's bytes, most significant
// first (missing bytes 0, further digits ignored). False for a character
// that is no hex digit.
bool ReadColonReal(const char** cursor, double* out);
// A text: digit pairs giving its bytes in order (an odd last digit is
// ignored); *out is a new memory-manager block (never null). False for a
// character that is no hex digit (*out is then null).
bool ReadColonString(const char** cursor, char** out);
