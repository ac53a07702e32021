// Calendar conversions and date text, with the behaviour the runtime's date
// built-ins were written against: seconds since 1 January 1970 00:00 UTC go
// to a C calendar record in local time or UTC and back, times before 1970
// are refused, and overflowing fields of a record are normalised on the way
// back. Every routine is safe to call from any thread and leaves the
// process-wide locale alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// Fills `out` with the local-time (or UTC) fields of `seconds`. False, with
// `out` untouched, for a time before 1970 or one the platform cannot break
// down.
bool HostLocalTime(int64_t seconds, std::tm* out);
bool HostUtcTime(int64_t seconds, std::tm* out);

// The seconds of a record read as local time (tm_isdst -1 lets the platform
// decide on daylight saving) or as UTC. Overflowing fields are normalised and
// written back into the record. -1 when the result lies before 1970 or cannot
// be represented.
int64_t HostMakeLocalTime(std::tm* fields);
int64_t HostMakeUtcTime(std::tm* fields);

// The seconds since 1970 of the wall clock.
int64_t HostWallClockSeconds();

// Formats `fields` with a C strftime format in the user's default locale (as
// the environment names it; the "C" locale when it names none that exists)
// without switching the locale of the process. Answers the length written,
// 0 when the text did not fit (`buffer` then holds "").
size_t HostFormatTimeInUserLocale(char* buffer, size_t size, const char* format, const std::tm& fields);

// Test hook: while it lives, local time follows the POSIX time-zone rule it
// was given (such as "XST-9", or "YST5YDT,M3.2.0,M11.1.0" with daylight
// saving), so that tests of local time do not depend on the machine's zone.
// The process's previous zone is restored when it goes. Main thread only.
class HostTimeZoneOverrideForTesting {
 public:
  explicit HostTimeZoneOverrideForTesting(const char* rule);
  ~HostTimeZoneOverrideForTesting();
  HostTimeZoneOverrideForTesting(const HostTimeZoneOverrideForTesting&) = delete;
  HostTimeZoneOverrideForTesting& operator=(const HostTimeZoneOverrideForTesting&) = delete;

 private:
  bool hadZone_;
  std::string savedZone_;
};
