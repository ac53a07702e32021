#include "runtime/Support/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr const char kLowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr const char kUpperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A double has at most 767 significant decimal digits; asking for more only
// adds zeros, which are dropped anyway.
constexpr int kMaxSignificantDigits = 800;

// Decimal digits d1..dn of a positive finite value and its exponent k, the
// value being 0.d1..dn x 10^k. No trailing zeros, n >= 1.
struct DecimalDigits {
  char digits[kMaxSignificantDigits + 1];
  int count = 0;
  int exponent = 0;
};

// ndigits 0: the shortest digits that read back to the same double;
// otherwise ndigits significant digits, correctly rounded.
void ProduceDigits(double value, int ndigits, DecimalDigits& out) {
  char text[kMaxSignificantDigits + 32];
  std::to_chars_result result;
  if (ndigits == 0) {
    result = std::to_chars(text, std::end(text), value, std::chars_format::scientific);
  } else {
    const int precision = (ndigits < kMaxSignificantDigits ? ndigits : kMaxSignificantDigits) - 1;
    result = std::to_chars(text, std::end(text), value, std::chars_format::scientific, precision);
  }
  // The text reads d[.ddd]e(+|-)xx.
  const char* end = result.ptr;
  const char* p = text;
  out.count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  int exponent10 = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent10);
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  out.digits[out.count] = '\0';
  out.exponent = exponent10 + 1;
}

// Lays out sign, digits and exponent: exponential form when the exponent
// is far from the digits, otherwise plain digits with zeros as needed.
int FormatDigits(bool negative, const DecimalDigits& d, char* text) {
  const int n = d.count;
  const int k = d.exponent;
  char* out = text;
  if (negative) *out++ = '-';
  if (k < -5 || k > n + 20) {
    *out++ = d.digits[0];
    if (n > 1) {
      *out++ = '.';
      std::memcpy(out, d.digits + 1, n - 1);
      out += n - 1;
    }
    *out++ = 'e';
    *out++ = (k - 1 < 0) ? '-' : '+';
    out = std::to_chars(out, out + 8, std::abs(k - 1)).ptr;
  } else if (k > 0) {
    const int leading = k < n ? k : n;
    std::memcpy(out, d.digits, leading);
    out += leading;
    if (k < n) {
      *out++ = '.';
      std::memcpy(out, d.digits + k, n - k);
      out += n - k;
    } else {
      std::memset(out, '0', k - n);
      out += k - n;
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', -k);
    out += -k;
    std::memcpy(out, d.digits, n);
    out += n;
  }
  *out = '\0';
  return static_cast<int>(out - text);
}

char* CopyIfFits(char* buffer, int size, const char* text, int length) {
  if (length + 1 > size) return nullptr;
  std::memcpy(buffer, text, length + 1);
  return buffer + length;
}

const char* const kReservedMemberNames[] = {
  "application_surface", "argument", "argument0", "argument1", "argument10",
  "argument11", "argument12", "argument13", "argument14", "argument15",
  "argument2", "argument3", "argument4", "argument5", "argument6", "argument7",
  "argument8", "argument9", "argument_count", "argument_relative",
  "async_load", "background_alpha", "background_blend", "background_color",
  "background_colour", "background_foreground", "background_height",
  "background_hspeed", "background_htiled", "background_index",
  "background_showcolor", "background_showcolour", "background_visible",
  "background_vspeed", "background_vtiled", "background_width", "background_x",
  "background_xscale", "background_y", "background_yscale", "browser_height",
  "browser_width", "caption_health", "caption_lives", "caption_score",
  "current_day", "current_hour", "current_minute", "current_month",
  "current_second", "current_time", "current_weekday", "current_year",
  "cursor_sprite", "debug_mode", "delta_time", "display_aa", "error_last",
  "error_occurred", "event_action", "event_number", "event_object",
  "event_type", "fps", "fps_real", "game_display_name", "game_id",
  "game_project_name", "game_save_id", "tessary_version", "health", "iap_data",
  "instance_count", "instance_id", "keyboard_key", "keyboard_lastchar",
  "keyboard_lastkey", "keyboard_string", "lives", "mouse_button",
  "mouse_lastbutton", "mouse_x", "mouse_y", "os_browser", "os_device",
  "os_type", "os_version", "pointer_invalid", "pointer_null",
  "program_directory", "room", "room_caption", "room_first", "room_height",
  "room_last", "room_persistent", "room_speed", "room_width", "score",
  "secure_mode", "show_health", "show_lives", "show_score", "temp_directory",
  "transition_color", "transition_kind", "transition_steps", "undefined",
  "view_angle", "view_current", "view_enabled", "view_hborder", "view_hport",
  "view_hspeed", "view_hview", "view_object", "view_surface_id", "view_camera",
  "view_vborder", "view_visible", "view_vspeed", "view_wport", "view_wview",
  "view_xport", "view_xview", "view_yport", "view_yview",

};
static_assert(std::size(kReservedMemberNames) == 127);

}  // namespace

char* FormatDoubleShortest(char* buffer, double value, int ndigits, int size) {
  if (ndigits < 0) ndigits = 0;
  if (buffer == nullptr || static_cast<int64_t>(size) < static_cast<int64_t>(ndigits) + 10) return nullptr;

  const bool negative = std::signbit(value);
  if (std::isnan(value)) return CopyIfFits(buffer, size, "NaN", 3);
  if (std::isinf(value)) {
    return negative ? CopyIfFits(buffer, size, "-Infinity", 9) : CopyIfFits(buffer, size, "Infinity", 8);
  }
  if (value == 0.0) return negative ? CopyIfFits(buffer, size, "-0", 2) : CopyIfFits(buffer, size, "0", 1);

  DecimalDigits digits;
  ProduceDigits(std::fabs(value), ndigits, digits);
  char text[kMaxSignificantDigits + 64];
  const int length = FormatDigits(negative, digits, text);
  return CopyIfFits(buffer, size, text, length);
}

void FormatIntegerRadix(double x, char* dest, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  x = std::floor(x);
  if (!std::isfinite(x) || x < 0) x = 0;
  // Least significant digit first, reversed at the end.
  char* out = dest;
  do {
    const double digit = std::fmod(x, radix);
    *out++ = kLowerDigits[static_cast<int>(digit)];
    x = (x - digit) / radix;
  } while (x >= 1);
  *out = '\0';
  for (char *lo = dest, *hi = out - 1; lo < hi; ++lo, --hi) {
    const char t = *lo;
    *lo = *hi;
    *hi = t;
  }
}

void FormatFractionRadix(double x, char* dest, int radix, int room) {
  if (room < 1) return;
  if (radix < 2 || radix > 36) radix = 10;
  if (!(x > 0 && x < 1)) x = 0;
  char* out = dest;
  for (int written = 0; x != 0 && written < room - 1; ++written) {
    x *= radix;
    const double digit = std::floor(x);
    *out++ = kLowerDigits[static_cast<int>(digit)];
    x -= digit;
  }
  *out = '\0';
}

int DigitValue(int c, int radix) {
  if (radix < 1 || radix > 36 || c == 0) return -1;
  for (int i = 0; i < radix; ++i) {
    if (c == kLowerDigits[i] || c == kUpperDigits[i]) return i;
  }
  return -1;
}

bool IsRadixDigit(int c, int radix) { return DigitValue(c, radix) >= 0; }

bool IsWhiteSpaceCodePoint(uint32_t cp) {
  if (cp <= 160) {
    return cp == 0x20 || cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x0B || cp == 0xA0 || cp == 0x0C;
  }
  // The space separators (general category Zs) above U+00A0, the line and
  // paragraph separators, and the byte-order mark, which number parsing
  // treats as white space.
  return cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

uint32_t DoubleExponentBits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint32_t field = static_cast<uint32_t>(bits >> 32) & 0x7FF00000u;
  return field == 0x7FF00000u ? 0x7FF00001u : field;
}

bool IsSignClear(double x) { return !std::signbit(x); }

bool IsReservedMemberName(const char* name) {
  if (name == nullptr) return false;
  for (const char* reserved : kReservedMemberNames) {
    if (std::strcmp(name, reserved) == 0) return true;
  }
  return false;
}

char* IntToText(int value, char* buffer, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  char* out = buffer;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (radix == 10 && value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  out = std::to_chars(out, out + 33, magnitude, radix).ptr;
  *out = '\0';
  return buffer;
}

int FormatBounded(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  if (length < 0 && size > 0) buffer[0] = '\0';
  return length < 0 ? -1 : length;
}

size_t BoundedStrLen(const char* text, size_t max) {
  if (text == nullptr) return 0;
  const void* zero = std::memchr(text, 0, max);
  return zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : max;
}
