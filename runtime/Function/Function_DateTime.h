// The date and time built-ins (date_*) and the calendar rules they share.
//
// A datetime is a double counting days since 30 December 1899 00:00, the
// fraction being the time of day; day 25569 is 1 January 1970. Datetimes
// are made from whole seconds since 1 January 1970 00:00 UTC, and taken
// apart by the calendar conversions of the host (host/win32/Calendar.h),
// which refuse times before 1970.
#pragma once

#include <cstdint>
#include <ctime>

// The zone the date built-ins read calendar fields in (the values of the
// constants timezone_local and timezone_utc). Process-wide; starts local.
enum DateTimeZone : int32_t {
  DATE_TIMEZONE_LOCAL = 0,
  DATE_TIMEZONE_UTC = 1,
};
void Date_SetTimeZone(DateTimeZone zone);
DateTimeZone Date_GetTimeZone();

// The day number of 1 January 1970 00:00.
constexpr double kDateTimeUnixEpochDay = 25569.0;

// (seconds + 0.5) / 86400 + 25569: the half second keeps a datetime made
// from whole seconds from reading back one second early.
double DateTimeFromSeconds(int64_t seconds);
// The whole seconds since 1970 of a datetime (truncated toward zero); false
// for NaN, infinities and datetimes beyond the 64-bit seconds range.
bool DateTimeToSeconds(double datetime, int64_t* seconds);

bool IsLeapYear(int32_t year);
// Days of a month 1-12 (February 29 in leap years); 0 for another month.
int32_t DaysInMonth(int32_t year, int32_t month);
// Year 1970 or later, month 1-12, day within the month.
bool IsValidDate(int32_t day, int32_t month, int32_t year);
// Seconds from the start of the year to the given day of month (1-based),
// hour, minute and second; 0 for a negative year.
int64_t SecondOfYear(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second);

// The broken-down current time in the selected zone (the current_* built-in
// variables read it).
std::tm CurrentBrokenDownTime();

// Registers every date_* built-in (RegisterMiscFunctions calls it in its
// place among the miscellaneous built-ins).
void RegisterDateTimeFunctions();
