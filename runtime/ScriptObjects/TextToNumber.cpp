#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/Base/Utf8.h"
#include "runtime/Base/Value.h"
#include "runtime/Support/NumberText.h"

namespace {

// Skips white-space characters and answers the first other position.
const char* SkipWhiteSpace(const char* text) {
  for (;;) {
    const char* next = text;
    const uint32_t cp = ReadUtf8Char(&next);
    if (cp == 0 || !IsWhiteSpaceCodePoint(cp)) return text;
    text = next;
  }
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// "0x..." with at least one hex digit: digits accumulated with 32-bit wrap.
double ParseHexadecimal(const char** position) {
  const char* cursor = *position + 2;
  if (DigitValue(static_cast<unsigned char>(*cursor), 16) < 0) return ConversionNaN();
  uint32_t accumulated = 0;
  for (int digit; (digit = DigitValue(static_cast<unsigned char>(*cursor), 16)) >= 0; ++cursor)
    accumulated = accumulated * 16u + uint32_t(digit);
  *position = cursor;
  return double(int32_t(accumulated));
}

// The longest decimal literal at *position (optional sign, digits, fraction,
// exponent); nothing consumed when there is none.
double ParseDecimal(const char** position) {
  const char* begin = *position;
  const char* end = begin + std::strlen(begin);
  const bool plus = *begin == '+';
  const char* digits = plus ? begin + 1 : begin;
  if (plus && (*digits == '-' || *digits == '+')) return 0.0;  // "+-5" is no literal
  double value = 0.0;
  auto [stop, error] = std::from_chars(digits, end, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0.0;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: go through the wider type, whose
    // conversion gives the infinity or the zero of the right sign.
    long double wide = 0.0L;
    auto [wideStop, wideError] = std::from_chars(digits, end, wide, std::chars_format::general);
    if (wideError == std::errc()) {
      value = double(wide);
    } else {
      const char* exponent = std::strpbrk(digits, "eE");
      const bool tiny = exponent != nullptr && exponent < stop && exponent[1] == '-';
      value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
      if (*digits == '-') value = -value;
    }
  }
  *position = stop;
  return value;
}

double ParseNumberAt(const char** position) {
  const char* text = *position;
  if (StartsWith(text, "0x") || StartsWith(text, "0X")) return ParseHexadecimal(position);
  const double infinity = std::numeric_limits<double>::infinity();
  switch (*text) {
    case '+':
      if (StartsWith(text, "+Infinity")) {
        *position = text + 9;
        return infinity;
      }
      return ParseDecimal(position);
    case '-':
      if (StartsWith(text, "-Infinity")) {
        *position = text + 9;
        return -infinity;
      }
      return ParseDecimal(position);
    case 'I':
      if (StartsWith(text, "Infinity")) {
        *position = text + 8;
        return infinity;
      }
      return 0.0;
    default:
      if (*text == '.' || (*text >= '0' && *text <= '9')) return ParseDecimal(position);
      return 0.0;
  }
}

}  // namespace

double TextToNumber(const char* text) {
  if (text == nullptr) return 0.0;
  const char* position = SkipWhiteSpace(text);
  if (*position == '\0') return 0.0;
  const double value = ParseNumberAt(&position);
  if (*SkipWhiteSpace(position) != '\0') return ConversionNaN();
  return value;
}
