#include "runtime/Function/Function_DateTime.h"

#include <climits>
#include <cmath>

#include "host/win32/Calendar.h"
#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Support/Error.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kFirstValidYear = 1970;
constexpr int32_t kTmYearBase = 1900;
constexpr size_t kDateTextSize = 1024;

DateTimeZone selectedZone = DATE_TIMEZONE_LOCAL;

#define DATE_BUILTIN(name) \
  void name(ScriptValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] ScriptValue* args)

// ---------------------------------------------------------------------------
// Calendar conversions

bool BreakDownSeconds(int64_t seconds, bool utc, std::tm* fields) {
  return utc ? HostUtcTime(seconds, fields) : HostLocalTime(seconds, fields);
}

bool BreakDown(double datetime, bool utc, std::tm* fields) {
  int64_t seconds = 0;
  return DateTimeToSeconds(datetime, &seconds) && BreakDownSeconds(seconds, utc, fields);
}

bool ZoneUsesUtc() { return selectedZone == DATE_TIMEZONE_UTC; }

// The datetime's fields in the selected zone; false before 1970.
bool ZoneFields(double datetime, std::tm* fields) { return BreakDown(datetime, ZoneUsesUtc(), fields); }

// The seconds of calendar fields read in the selected zone; -1 before 1970.
int64_t ZoneSeconds(std::tm* fields) {
  return ZoneUsesUtc() ? HostMakeUtcTime(fields) : HostMakeLocalTime(fields);
}

bool FitsInt(int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

int32_t YearOf(const std::tm& fields) { return fields.tm_year + kTmYearBase; }
int32_t MonthOf(const std::tm& fields) { return fields.tm_mon + 1; }

int64_t SecondOfYearOf(const std::tm& fields, int32_t dayOffset) {
  return SecondOfYear(YearOf(fields), MonthOf(fields), fields.tm_mday + dayOffset, fields.tm_hour,
                      fields.tm_min, fields.tm_sec);
}

// The day of the year counted from 1: the day of month is passed one higher
// so that the whole days before it, divided out, count from 1.
int64_t DayOfYear(const std::tm& fields) { return SecondOfYearOf(fields, 1) / int64_t(kSecondsPerDay); }

bool IsValidTime(int32_t hour, int32_t minute, int32_t second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Day numbers and times of day compare as 32-bit integers and fractions.
int32_t DayNumber(double datetime) { return int32_t(uint32_t(uint64_t(TruncateToInt64(datetime)))); }

double TimeOfDay(double datetime) {
  double whole = 0.0;
  return std::modf(datetime, &whole);
}

double Compare(double a, double b) {
  if (a == b) return 0.0;
  return a > b ? 1.0 : -1.0;  // NaN on either side compares as less
}

// ---------------------------------------------------------------------------
// Current time and creation

double CurrentDateTime() { return DateTimeFromSeconds(HostWallClockSeconds()); }

DATE_BUILTIN(F_DateCurrentDateTime) { AssignValueReal(result, CurrentDateTime()); }

// The zone calendar time as a datetime. A date the zone cannot express from
// 1970 on is reported and becomes the second before 1970, as it always has.
double CreateDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second) {
  std::tm fields{};
  const int64_t tmYear = int64_t(year) - kTmYearBase;
  const int64_t tmMonth = int64_t(month) - 1;
  int64_t seconds = -1;
  if (FitsInt(tmYear) && FitsInt(tmMonth)) {
    fields.tm_year = int(tmYear);
    fields.tm_mon = int(tmMonth);
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    seconds = ZoneSeconds(&fields);
  }
  if (seconds < 0) {
    ReportScriptError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
    seconds = -1;
  }
  return DateTimeFromSeconds(seconds);
}

DATE_BUILTIN(F_DateCreateDateTime) {
  const int32_t year = KVGI32(args, 0);
  const int32_t month = KVGI32(args, 1);
  const int32_t day = KVGI32(args, 2);
  const int32_t hour = KVGI32(args, 3);
  const int32_t minute = KVGI32(args, 4);
  const int32_t second = KVGI32(args, 5);
  AssignValueReal(result, CreateDateTime(year, month, day, hour, minute, second));
}

DATE_BUILTIN(F_DateCreateDate) {
  const int32_t year = KVGI32(args, 0);
  const int32_t month = KVGI32(args, 1);
  const int32_t day = KVGI32(args, 2);
  AssignValueReal(result, CreateDateTime(year, month, day, 0, 0, 0));
}

// Day 0 of January 1900: the calendar lies before 1970, so the conversion
// is reported; the result is what the creation above gives for it.
DATE_BUILTIN(F_DateCreateTime) {
  const int32_t hour = KVGI32(args, 0);
  const int32_t minute = KVGI32(args, 1);
  const int32_t second = KVGI32(args, 2);
  AssignValueReal(result, CreateDateTime(kTmYearBase, 1, 0, hour, minute, second));
}

// ---------------------------------------------------------------------------
// Validation

DATE_BUILTIN(F_DateValidDateTime) {
  const int32_t year = KVGI32(args, 0);
  const int32_t month = KVGI32(args, 1);
  const int32_t day = KVGI32(args, 2);
  const int32_t hour = KVGI32(args, 3);
  const int32_t minute = KVGI32(args, 4);
  const int32_t second = KVGI32(args, 5);
  const bool valid = IsValidDate(day, month, year) && IsValidTime(hour, minute, second);
  AssignValueReal(result, valid ? 1.0 : 0.0);
}

DATE_BUILTIN(F_DateValidDate) {
  const int32_t year = KVGI32(args, 0);
  const int32_t month = KVGI32(args, 1);
  const int32_t day = KVGI32(args, 2);
  AssignValueReal(result, IsValidDate(day, month, year) ? 1.0 : 0.0);
}

DATE_BUILTIN(F_DateValidTime) {
  const int32_t hour = KVGI32(args, 0);
  const int32_t minute = KVGI32(args, 1);
  const int32_t second = KVGI32(args, 2);
  AssignValueReal(result, IsValidTime(hour, minute, second) ? 1.0 : 0.0);
}

// ---------------------------------------------------------------------------
// Increments: the amount is added to one UTC field and the platform
// normalises the overflow (31 January + 1 month is 3 March, or 2 March in a
// leap year). A datetime before 1970, or a sum that leaves the calendar's
// range, gives -1.

template <int std::tm::*Field, int Multiplier>
DATE_BUILTIN(F_DateIncrement) {
  const double datetime = KVGR(args, 0);
  const int64_t amount = int64_t(KVGI32(args, 1)) * Multiplier;
  std::tm fields{};
  if (!BreakDown(datetime, true, &fields)) return AssignValueReal(result, -1.0);
  const int64_t moved = int64_t(fields.*Field) + amount;
  if (!FitsInt(moved)) return AssignValueReal(result, -1.0);
  fields.*Field = int(moved);
  fields.tm_isdst = 0;
  const int64_t seconds = HostMakeUtcTime(&fields);
  AssignValueReal(result, seconds < 0 ? -1.0 : DateTimeFromSeconds(seconds));
}

// ---------------------------------------------------------------------------
// Field getters: the value of the zone fields, or the failure value for a
// datetime that cannot be taken apart.

using FieldReader = double (*)(const std::tm&);

template <FieldReader Read, int Failure>
DATE_BUILTIN(F_DateGetField) {
  std::tm fields{};
  AssignValueReal(result, ZoneFields(KVGR(args, 0), &fields) ? Read(fields) : double(Failure));
}

double ReadYear(const std::tm& fields) { return YearOf(fields); }
double ReadMonth(const std::tm& fields) { return MonthOf(fields); }
double ReadDay(const std::tm& fields) { return fields.tm_mday; }
double ReadHour(const std::tm& fields) { return fields.tm_hour; }
double ReadMinute(const std::tm& fields) { return fields.tm_min; }
double ReadSecond(const std::tm& fields) { return fields.tm_sec; }
double ReadWeekday(const std::tm& fields) { return fields.tm_wday; }
double ReadWeek(const std::tm& fields) { return double(DayOfYear(fields) / 7); }
double ReadDayOfYear(const std::tm& fields) { return double(DayOfYear(fields)); }
double ReadHourOfYear(const std::tm& fields) { return double(SecondOfYearOf(fields, 0) / kSecondsPerHour); }
double ReadMinuteOfYear(const std::tm& fields) { return double(SecondOfYearOf(fields, 0) / kSecondsPerMinute); }
double ReadSecondOfYear(const std::tm& fields) { return double(SecondOfYearOf(fields, 0)); }
double ReadDaysInMonth(const std::tm& fields) { return DaysInMonth(YearOf(fields), MonthOf(fields)); }
double ReadDaysInYear(const std::tm& fields) { return IsLeapYear(YearOf(fields)) ? 366.0 : 365.0; }
double ReadLeapYear(const std::tm& fields) { return IsLeapYear(YearOf(fields)) ? 1.0 : 0.0; }

// Whether the fields fall on today's date in the zone.
double ReadIsToday(const std::tm& fields) {
  std::tm now{};
  if (!BreakDownSeconds(HostWallClockSeconds(), ZoneUsesUtc(), &now)) return 0.0;
  const bool today = now.tm_year == fields.tm_year && now.tm_mon == fields.tm_mon && now.tm_yday == fields.tm_yday;
  return today ? 1.0 : 0.0;
}

// ---------------------------------------------------------------------------
// Spans and comparisons

// Days per unit of the span built-ins, indexed by the template argument.
constexpr double kSpanUnitsPerDay[] = {1.0 / 365.25, 1.0 / 30.4375, 1.0 / 7.0, 1.0, 24.0, 1440.0, 86400.0};
enum SpanUnit { SPAN_YEAR, SPAN_MONTH, SPAN_WEEK, SPAN_DAY, SPAN_HOUR, SPAN_MINUTE, SPAN_SECOND };

template <SpanUnit Unit>
DATE_BUILTIN(F_DateSpan) {
  const double a = KVGR(args, 0);
  const double b = KVGR(args, 1);
  AssignValueReal(result, std::fabs(a - b) * kSpanUnitsPerDay[Unit]);
}

DATE_BUILTIN(F_DateCompareDateTime) {
  const double a = KVGR(args, 0);
  const double b = KVGR(args, 1);
  AssignValueReal(result, Compare(a, b));
}

DATE_BUILTIN(F_DateCompareDate) {
  const int32_t a = DayNumber(KVGR(args, 0));
  const int32_t b = DayNumber(KVGR(args, 1));
  AssignValueReal(result, Compare(a, b));
}

DATE_BUILTIN(F_DateCompareTime) {
  const double a = TimeOfDay(KVGR(args, 0));
  const double b = TimeOfDay(KVGR(args, 1));
  AssignValueReal(result, Compare(a, b));
}

DATE_BUILTIN(F_DateDateOf) { AssignValueReal(result, DayNumber(KVGR(args, 0))); }

DATE_BUILTIN(F_DateTimeOf) { AssignValueReal(result, TimeOfDay(KVGR(args, 0))); }

// ---------------------------------------------------------------------------
// Text in the user's locale (formatted with a locale of its own, so the
// process-wide locale that number printing relies on never changes)

void FormatDateTime(ScriptValue& result, double datetime, const char* format) {
  std::tm fields{};
  if (!ZoneFields(datetime, &fields)) return AssignValueString(result, "invalid time");
  char text[kDateTextSize];
  HostFormatTimeInUserLocale(text, sizeof(text), format, fields);
  AssignValueString(result, text);
}

DATE_BUILTIN(F_DateDateTimeString) { FormatDateTime(result, KVGR(args, 0), "%c"); }
DATE_BUILTIN(F_DateDateString) { FormatDateTime(result, KVGR(args, 0), "%x"); }
DATE_BUILTIN(F_DateTimeString) { FormatDateTime(result, KVGR(args, 0), "%X"); }

// ---------------------------------------------------------------------------
// Time zone

DATE_BUILTIN(F_DateSetTimeZone) {
  Date_SetTimeZone(KVGI32(args, 0) == 0 ? DATE_TIMEZONE_LOCAL : DATE_TIMEZONE_UTC);
  AssignValueReal(result, 0.0);
}

DATE_BUILTIN(F_DateGetTimeZone) {
  AssignValueReal(result, double(Date_GetTimeZone()));
}

#undef DATE_BUILTIN

struct DateBuiltin {
  const char* name;
  BuiltinFunction handler;
  int argc;
};

constexpr DateBuiltin kDateBuiltins[] = {
    {"date_current_datetime", F_DateCurrentDateTime, 0},
    {"date_current_date", F_DateCurrentDateTime, 0},
    {"date_current_time", F_DateCurrentDateTime, 0},
    {"date_create_datetime", F_DateCreateDateTime, 6},
    {"date_create_date", F_DateCreateDate, 3},
    {"date_create_time", F_DateCreateTime, 3},
    {"date_valid_datetime", F_DateValidDateTime, 6},
    {"date_valid_date", F_DateValidDate, 3},
    {"date_valid_time", F_DateValidTime, 3},
    {"date_inc_year", F_DateIncrement<&std::tm::tm_year, 1>, 2},
    {"date_inc_month", F_DateIncrement<&std::tm::tm_mon, 1>, 2},
    {"date_inc_week", F_DateIncrement<&std::tm::tm_mday, 7>, 2},
    {"date_inc_day", F_DateIncrement<&std::tm::tm_mday, 1>, 2},
    {"date_inc_hour", F_DateIncrement<&std::tm::tm_hour, 1>, 2},
    {"date_inc_minute", F_DateIncrement<&std::tm::tm_min, 1>, 2},
    {"date_inc_second", F_DateIncrement<&std::tm::tm_sec, 1>, 2},
    {"date_get_year", F_DateGetField<ReadYear, -1>, 1},
    {"date_get_month", F_DateGetField<ReadMonth, -1>, 1},
    {"date_get_day", F_DateGetField<ReadDay, -1>, 1},
    {"date_get_hour", F_DateGetField<ReadHour, -1>, 1},
    {"date_get_minute", F_DateGetField<ReadMinute, -1>, 1},
    {"date_get_second", F_DateGetField<ReadSecond, -1>, 1},
    {"date_get_weekday", F_DateGetField<ReadWeekday, -1>, 1},
    {"date_get_week", F_DateGetField<ReadWeek, -1>, 1},
    {"date_get_day_of_year", F_DateGetField<ReadDayOfYear, 0>, 1},
    {"date_get_hour_of_year", F_DateGetField<ReadHourOfYear, 0>, 1},
    {"date_get_minute_of_year", F_DateGetField<ReadMinuteOfYear, 0>, 1},
    {"date_get_second_of_year", F_DateGetField<ReadSecondOfYear, 0>, 1},
    {"date_year_span", F_DateSpan<SPAN_YEAR>, 2},
    {"date_month_span", F_DateSpan<SPAN_MONTH>, 2},
    {"date_week_span", F_DateSpan<SPAN_WEEK>, 2},
    {"date_day_span", F_DateSpan<SPAN_DAY>, 2},
    {"date_hour_span", F_DateSpan<SPAN_HOUR>, 2},
    {"date_minute_span", F_DateSpan<SPAN_MINUTE>, 2},
    {"date_second_span", F_DateSpan<SPAN_SECOND>, 2},
    {"date_compare_datetime", F_DateCompareDateTime, 2},
    {"date_compare_date", F_DateCompareDate, 2},
    {"date_compare_time", F_DateCompareTime, 2},
    {"date_date_of", F_DateDateOf, 1},
    {"date_time_of", F_DateTimeOf, 1},
    {"date_datetime_string", F_DateDateTimeString, 1},
    {"date_date_string", F_DateDateString, 1},
    {"date_time_string", F_DateTimeString, 1},
    {"date_days_in_month", F_DateGetField<ReadDaysInMonth, 0>, 1},
    {"date_days_in_year", F_DateGetField<ReadDaysInYear, 365>, 1},
    {"date_leap_year", F_DateGetField<ReadLeapYear, 0>, 1},
    {"date_is_today", F_DateGetField<ReadIsToday, 0>, 1},
    {"date_set_timezone", F_DateSetTimeZone, 1},
    {"date_get_timezone", F_DateGetTimeZone, 0},
};

}  // namespace

void Date_SetTimeZone(DateTimeZone zone) { selectedZone = zone; }

DateTimeZone Date_GetTimeZone() { return selectedZone; }

double DateTimeFromSeconds(int64_t seconds) { return (double(seconds) + 0.5) / kSecondsPerDay + kDateTimeUnixEpochDay; }

// Every datetime, those within a few seconds of 1970 included, goes back to
// seconds by the same rule, so that the seconds just before 1970 stay
// refused and those just after it stay accepted.
bool DateTimeToSeconds(double datetime, int64_t* seconds) {
  const double exact = (datetime - kDateTimeUnixEpochDay) * kSecondsPerDay;
  // Outside this range (and for NaN) the truncation has no 64-bit answer.
  if (!(exact > -9.2e18 && exact < 9.2e18)) return false;
  *seconds = int64_t(exact);
  return true;
}

bool IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0); }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int32_t day, int32_t month, int32_t year) {
  if (year < kFirstValidYear || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonth(year, month);
}

int64_t SecondOfYear(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second) {
  if (year < 0) return 0;
  int64_t days = day;
  for (int32_t m = 1; m < month && m <= 12; ++m) days += DaysInMonth(year, m);
  return ((24 * (days - 1) + hour) * 60 + minute) * 60 + second;
}

std::tm CurrentBrokenDownTime() {
  std::tm fields{};
  BreakDownSeconds(HostWallClockSeconds(), ZoneUsesUtc(), &fields);
  return fields;
}

void RegisterDateTimeFunctions() {
  for (const DateBuiltin& builtin : kDateBuiltins) AddBuiltinFunction(builtin.name, builtin.handler, builtin.argc, 0);
}
