#include "host/win32/Calendar.h"

#include <locale.h>
#include <stdlib.h>
#include <time.h>

#include <limits>

namespace {

// time_t is 64 bits on the platforms we build for; the guard keeps a narrower
// one from truncating silently.
bool FitsTimeT(int64_t seconds) {
  return seconds >= int64_t(std::numeric_limits<time_t>::min()) &&
         seconds <= int64_t(std::numeric_limits<time_t>::max());
}

// The user's default locale, made once; newlocale with "" reads LC_ALL, the
// LC_* variables and LANG. Never freed: it lives as long as the process.
locale_t UserLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "", locale_t(0));
    if (made == locale_t(0)) made = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return made;
  }();
  return locale;
}

}  // namespace

bool HostLocalTime(int64_t seconds, std::tm* out) {
  if (seconds < 0 || !FitsTimeT(seconds)) return false;
  const time_t t = time_t(seconds);
  std::tm fields{};
  if (localtime_r(&t, &fields) == nullptr) return false;
  *out = fields;
  return true;
}

bool HostUtcTime(int64_t seconds, std::tm* out) {
  if (seconds < 0 || !FitsTimeT(seconds)) return false;
  const time_t t = time_t(seconds);
  std::tm fields{};
  if (gmtime_r(&t, &fields) == nullptr) return false;
  *out = fields;
  return true;
}

int64_t HostMakeLocalTime(std::tm* fields) {
  // mktime answers -1 both for failure and for the second before 1970; either
  // way the answer is "before 1970 or unrepresentable".
  const time_t t = mktime(fields);
  return t < 0 ? -1 : int64_t(t);
}

int64_t HostMakeUtcTime(std::tm* fields) {
  const time_t t = timegm(fields);
  return t < 0 ? -1 : int64_t(t);
}

int64_t HostWallClockSeconds() { return int64_t(time(nullptr)); }

size_t HostFormatTimeInUserLocale(char* buffer, size_t size, const char* format, const std::tm& fields) {
  if (size == 0) return 0;
  buffer[0] = '\0';
  const locale_t locale = UserLocale();
  const size_t length = locale != locale_t(0) ? strftime_l(buffer, size, format, &fields, locale)
                                              : strftime(buffer, size, format, &fields);
  if (length == 0) buffer[0] = '\0';
  return length;
}

HostTimeZoneOverrideForTesting::HostTimeZoneOverrideForTesting(const char* rule) {
  const char* zone = getenv("TZ");
  hadZone_ = zone != nullptr;
  if (hadZone_) savedZone_ = zone;
  setenv("TZ", rule, 1);
  tzset();
}

HostTimeZoneOverrideForTesting::~HostTimeZoneOverrideForTesting() {
  if (hadZone_) {
    setenv("TZ", savedZone_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
