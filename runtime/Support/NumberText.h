// Number and text conversion: the shortest exact decimal text of a double,
// digits in other radixes, digit and white-space tests used while parsing,
// the names script objects may not use as members, and small bounded
// formatting helpers.
//
// Nothing here reads or changes the C library's locale: decimal digits come
// from std::to_chars, which always writes the "C" form.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the decimal text of `value` into `buffer` (of `size` bytes) and
// answers the end of the text (its terminator), or null when it does not fit.
// ndigits 0 (or negative) gives the shortest digits that read back to the
// same double; ndigits > 0 gives that many significant digits, correctly
// rounded, trailing zeros dropped. Requires size >= ndigits + 10.
// Forms: "NaN", "Infinity", "-Infinity", "0", "-0", plain digits
// ("100000000000000000000", "0.000001") or exponential ("1e+21", "1e-7",
// "1.5e+300") when the decimal exponent is far from the digits.
char* FormatDoubleShortest(char* buffer, double value, int ndigits, int size);

// Digits of the non-negative integral value x in radix 2..36 (lower-case
// letters), most significant first, at least one digit, terminated.
// `dest` must hold 1026 bytes to take any finite double in radix 2.
// A radix outside 2..36 counts as 10; a negative or non-finite x gives "0".
void FormatIntegerRadix(double x, char* dest, int radix);

// Digits of the fraction 0 < x < 1 in radix 2..36, at most room - 1 of them
// (the fraction need not end in radixes that are not powers of two), then a
// terminator. Writes nothing when room < 1.
void FormatFractionRadix(double x, char* dest, int radix, int room);

// The value of the digit c in the radix (either letter case), or -1.
int DigitValue(int c, int radix);
bool IsRadixDigit(int c, int radix);

// White space for number parsing: the ASCII blanks, U+00A0, the Unicode
// space separators, the line and paragraph separators and U+FEFF.
bool IsWhiteSpaceCodePoint(uint32_t cp);

// The exponent field of x in place (high word & 0x7FF00000), or 0x7FF00001
// for the all-ones field; 0x7FF00000 or more means "not finite".
uint32_t DoubleExponentBits(double x);
// True when the sign bit of x is clear (also for +0.0 and positive NaNs).
bool IsSignClear(double x);

// True when `name` is (case-sensitively) one of the built-in names that
// script objects may not use as members.
bool IsReservedMemberName(const char* name);

// The integer's text in radix 2..36 (lower-case letters); a minus sign only
// in radix 10, other radixes print the 32-bit pattern. `buffer` must hold 34
// bytes. Answers `buffer`.
char* IntToText(int value, char* buffer, int radix);

// printf-style formatting into at most `size` bytes, always terminated when
// size > 0, cut when too long. Answers the length the whole text needs, or
// -1 on a formatting error.
int FormatBounded(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The length of `text`, looking at no more than `max` bytes.
size_t BoundedStrLen(const char* text, size_t max);
