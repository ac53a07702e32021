// The date built-ins: datetimes made from whole seconds, calendar fields in
// the selected zone, increments normalised by the calendar, the failure
// values of datetimes before 1970, spans, comparisons and locale text.
//
// Expectations in local time come from the host's own local conversion, so
// the tests hold in whatever zone they run; the zone of the process is never
// changed.
#include "runtime/Function/Function_DateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/win32/Calendar.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOneSecond = 1.0 / 86400.0;

// The datetime of whole seconds since 1970 (UTC).
double At(int64_t seconds) { return DateTimeFromSeconds(seconds); }

// 29 February 2000 12:34:56 UTC, a Tuesday and the 60th day of its year.
constexpr int64_t kLeapDayNoon = 951827696;
// 1 January 1971 00:00:00 UTC.
constexpr int64_t kNewYear1971 = 31536000;
constexpr int64_t kDay = 86400;
// A datetime before 1970, which no conversion takes apart.
constexpr double kBefore1970 = 25000.0;

CallResult Call(const char* name, const std::vector<double>& numbers) {
  std::vector<Arg> args;
  for (double x : numbers) args.emplace_back(x);
  return CallBuiltin(name, args);
}

double Number(const char* name, const std::vector<double>& numbers) {
  const CallResult result = Call(name, numbers);
  EXPECT_EQ(result.Kind(), KIND_REAL) << name;
  return result.Real();
}

struct NumberCase {
  const char* name;
  std::vector<double> args;
  double expected;
};

std::string Describe(const NumberCase& c) {
  std::string text = std::string(c.name) + "(";
  for (size_t i = 0; i < c.args.size(); ++i) text += (i ? ", " : "") + std::to_string(c.args[i]);
  return text + ")";
}

class DateTimeBuiltins : public ::testing::Test {
 protected:
  void SetUp() override {
    int index = -1;
    if (!FindFunctionIndex("date_get_year", &index)) RegisterDateTimeFunctions();
    Date_SetTimeZone(DATE_TIMEZONE_UTC);
  }
  void TearDown() override { Date_SetTimeZone(DATE_TIMEZONE_LOCAL); }

  void ExpectCases(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) EXPECT_DOUBLE_EQ(Number(c.name, c.args), c.expected) << Describe(c);
  }
};

TEST_F(DateTimeBuiltins, SecondsAndDatetimesConvertBothWays) {
  EXPECT_EQ(DateTimeFromSeconds(0), 25569.0 + 0.5 / 86400.0);
  const int64_t samples[] = {0, 1, 59, kDay - 1, kNewYear1971, kLeapDayNoon, 4102444800};
  for (int64_t seconds : samples) {
    int64_t back = -7;
    ASSERT_TRUE(DateTimeToSeconds(DateTimeFromSeconds(seconds), &back)) << seconds;
    EXPECT_EQ(back, seconds);
  }
  // Near 1970 the same rule holds: a few seconds before stay negative.
  int64_t seconds = 0;
  ASSERT_TRUE(DateTimeToSeconds(25569.0 - 3.5 * kOneSecond, &seconds));
  EXPECT_EQ(seconds, -3);
  EXPECT_FALSE(DateTimeToSeconds(kNaN, &seconds));
  EXPECT_FALSE(DateTimeToSeconds(std::numeric_limits<double>::infinity(), &seconds));
  EXPECT_FALSE(DateTimeToSeconds(1e300, &seconds));
}

TEST_F(DateTimeBuiltins, CreationInUtc) {
  ExpectCases({
      {"date_create_datetime", {1970, 1, 1, 0, 0, 0}, 25569.0 + 0.5 / 86400.0},
      {"date_create_datetime", {2000, 2, 29, 12, 34, 56}, At(kLeapDayNoon)},
      {"date_create_date", {1971, 1, 1}, At(kNewYear1971)},
      // Fields beyond their range are normalised: month 13 is next January.
      {"date_create_date", {1970, 13, 1}, At(kNewYear1971)},
      {"date_create_datetime", {1970, 12, 31, 24, 0, 0}, At(kNewYear1971)},
  });
}

TEST_F(DateTimeBuiltins, CreationBefore1970ReportsAndGivesTheSecondBefore) {
  const double secondBefore = (-1 + 0.5) / 86400.0 + 25569.0;
  struct Case {
    const char* name;
    std::vector<double> args;
  } cases[] = {
      {"date_create_date", {1969, 12, 31}},
      {"date_create_time", {12, 0, 0}},  // its calendar date is in January 1900
      {"date_create_datetime", {-2147483647 - 1, 1, 1, 0, 0, 0}},  // year far outside the calendar
  };
  for (const Case& c : cases) {
    ScriptErrorCapture errors;
    EXPECT_DOUBLE_EQ(Number(c.name, c.args), secondBefore) << c.name;
    EXPECT_EQ(errors.Message(), "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect")
        << c.name;
  }
}

TEST_F(DateTimeBuiltins, FieldsOfADatetime) {
  const double leapDay = At(kLeapDayNoon);
  const double newYear = At(kNewYear1971);
  ExpectCases({
      {"date_get_year", {leapDay}, 2000},
      {"date_get_month", {leapDay}, 2},
      {"date_get_day", {leapDay}, 29},
      {"date_get_hour", {leapDay}, 12},
      {"date_get_minute", {leapDay}, 34},
      {"date_get_second", {leapDay}, 56},
      {"date_get_weekday", {leapDay}, 2},
      {"date_get_day_of_year", {leapDay}, 60},
      {"date_get_week", {leapDay}, 8},
      {"date_get_hour_of_year", {leapDay}, 59 * 24 + 12},
      {"date_get_minute_of_year", {leapDay}, (59 * 24 + 12) * 60 + 34},
      {"date_get_second_of_year", {leapDay}, ((59 * 24 + 12) * 60 + 34) * 60 + 56},
      {"date_days_in_month", {leapDay}, 29},
      {"date_days_in_year", {leapDay}, 366},
      {"date_leap_year", {leapDay}, 1},
      // Counting from 1 January: the day and week from 1 and 0, the
      // second of the year from 0.
      {"date_get_day_of_year", {newYear}, 1},
      {"date_get_week", {newYear}, 0},
      {"date_get_second_of_year", {newYear}, 0},
      {"date_get_week", {At(kNewYear1971 + 6 * kDay)}, 1},
      {"date_days_in_month", {At(kNewYear1971 + 31 * kDay)}, 28},
      {"date_days_in_year", {newYear}, 365},
      {"date_leap_year", {newYear}, 0},
      {"date_leap_year", {At(4107542400)}, 0},  // 2100 is not a leap year
  });
}

TEST_F(DateTimeBuiltins, DatetimesBefore1970GiveTheFailureValues) {
  for (double datetime : {kBefore1970, 25569.0 - 10 * kOneSecond, kNaN, 1e300}) {
    ExpectCases({
        {"date_get_year", {datetime}, -1},
        {"date_get_month", {datetime}, -1},
        {"date_get_weekday", {datetime}, -1},
        {"date_get_week", {datetime}, -1},
        {"date_get_day_of_year", {datetime}, 0},
        {"date_get_second_of_year", {datetime}, 0},
        {"date_days_in_month", {datetime}, 0},
        {"date_days_in_year", {datetime}, 365},
        {"date_leap_year", {datetime}, 0},
        {"date_is_today", {datetime}, 0},
        {"date_inc_day", {datetime, 1}, -1},
    });
    for (const char* name : {"date_datetime_string", "date_date_string", "date_time_string"}) {
      EXPECT_EQ(Call(name, {datetime}).Text(), "invalid time") << name;
    }
  }
}

TEST_F(DateTimeBuiltins, IncrementsAreNormalisedInUtc) {
  const double jan31 = At(978220800);       // 31 January 2001
  const double jan31Leap = At(949276800);   // 31 January 2000
  ExpectCases({
      {"date_inc_month", {jan31, 1}, At(978220800 + 31 * kDay)},         // 3 March 2001
      {"date_inc_month", {jan31Leap, 1}, At(949276800 + 31 * kDay)},     // 2 March 2000
      {"date_inc_year", {At(kLeapDayNoon), 1}, At(kLeapDayNoon + 366 * kDay)},  // 1 March 2001
      {"date_inc_week", {jan31, -2}, At(978220800 - 14 * kDay)},
      {"date_inc_day", {jan31, 1}, At(978220800 + kDay)},
      {"date_inc_hour", {jan31, -25}, At(978220800 - 25 * 3600)},
      {"date_inc_minute", {jan31, 90}, At(978220800 + 90 * 60)},
      {"date_inc_second", {jan31, -1}, At(978220800 - 1)},
      // Results before 1970, or beyond the calendar, are failures too.
      {"date_inc_year", {jan31, -40}, -1},
      {"date_inc_second", {At(0), -1}, -1},
      {"date_inc_year", {jan31, 2147483647}, -1},
      {"date_inc_week", {jan31, 2147483647}, -1},
  });
}

TEST_F(DateTimeBuiltins, Validation) {
  ExpectCases({
      {"date_valid_date", {2000, 2, 29}, 1},
      {"date_valid_date", {2001, 2, 29}, 0},
      {"date_valid_date", {1900, 2, 29}, 0},
      {"date_valid_date", {1969, 1, 1}, 0},
      {"date_valid_date", {1970, 1, 1}, 1},
      {"date_valid_date", {2024, 4, 31}, 0},
      {"date_valid_date", {2024, 0, 1}, 0},
      {"date_valid_date", {2024, 13, 1}, 0},
      {"date_valid_date", {2024, 1, 0}, 0},
      {"date_valid_time", {23, 59, 59}, 1},
      {"date_valid_time", {24, 0, 0}, 0},
      {"date_valid_time", {0, 60, 0}, 0},
      {"date_valid_time", {0, 0, -1}, 0},
      {"date_valid_datetime", {2000, 2, 29, 23, 59, 59}, 1},
      {"date_valid_datetime", {2000, 2, 29, 0, 0, 60}, 0},
      {"date_valid_datetime", {2000, 2, 30, 0, 0, 0}, 0},
  });
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(SecondOfYear(-1, 3, 1, 0, 0, 0), 0);
}

TEST_F(DateTimeBuiltins, SpansAndComparisons) {
  const double morning = 40000.25;
  const double evening = 40000.75;
  const double nextDay = 40001.25;
  ExpectCases({
      {"date_day_span", {morning, nextDay}, 1},
      {"date_day_span", {nextDay, morning}, 1},
      {"date_hour_span", {morning, evening}, 12},
      {"date_minute_span", {morning, evening}, 720},
      {"date_second_span", {morning, evening}, 43200},
      {"date_week_span", {40000, 40014}, 2},
      {"date_month_span", {40000, 40000 + 30.4375}, 1},
      {"date_year_span", {40000, 40000 + 365.25 * 3}, 3},
      {"date_compare_datetime", {morning, morning}, 0},
      {"date_compare_datetime", {evening, morning}, 1},
      {"date_compare_datetime", {morning, evening}, -1},
      {"date_compare_datetime", {kNaN, morning}, -1},
      {"date_compare_datetime", {morning, kNaN}, -1},
      {"date_compare_date", {morning, evening}, 0},
      {"date_compare_date", {nextDay, evening}, 1},
      {"date_compare_time", {nextDay, morning}, 0},
      {"date_compare_time", {morning, nextDay - 0.5}, -1},
      {"date_compare_time", {-1.25, 0.0}, -1},  // the fraction keeps its sign
      {"date_date_of", {evening}, 40000},
      {"date_date_of", {-1.5}, -1},
      {"date_time_of", {evening}, 0.75},
      {"date_time_of", {-1.5}, -0.5},
  });
}

TEST_F(DateTimeBuiltins, TheZoneChangesFieldsButNotTheCurrentDatetime) {
  EXPECT_EQ(Number("date_get_timezone", {}), 1.0);
  const double utcNow = Number("date_current_datetime", {});
  EXPECT_EQ(Number("date_set_timezone", {0}), 0.0);
  EXPECT_EQ(Number("date_get_timezone", {}), 0.0);
  const double localNow = Number("date_current_datetime", {});
  EXPECT_NEAR(localNow, utcNow, 2 * kOneSecond);

  // The stored datetime read in local time gives what the host's local
  // conversion of the same seconds gives.
  std::tm local{};
  ASSERT_TRUE(HostLocalTime(kLeapDayNoon, &local));
  EXPECT_EQ(Number("date_get_hour", {At(kLeapDayNoon)}), local.tm_hour);
  EXPECT_EQ(Number("date_get_day", {At(kLeapDayNoon)}), local.tm_mday);

  // Made from local fields, a datetime reads back the same local fields.
  const double made = Number("date_create_datetime", {2001, 6, 15, 10, 20, 30});
  EXPECT_EQ(Number("date_get_hour", {made}), 10);
  EXPECT_EQ(Number("date_get_minute", {made}), 20);
  EXPECT_EQ(Number("date_get_day", {made}), 15);

  EXPECT_EQ(Number("date_set_timezone", {7}), 0.0);  // anything but 0 is UTC
  EXPECT_EQ(Number("date_get_timezone", {}), 1.0);
  EXPECT_EQ(Number("date_get_hour", {At(kLeapDayNoon)}), 12);
}

TEST_F(DateTimeBuiltins, LocalTimeEastOfUtcAndWithDaylightSaving) {
  Date_SetTimeZone(DATE_TIMEZONE_LOCAL);
  {
    HostTimeZoneOverrideForTesting zone("XST-9");  // nine hours east of UTC, no daylight saving
    EXPECT_EQ(Number("date_get_hour", {At(kLeapDayNoon)}), 21);
    EXPECT_EQ(Number("date_get_day", {At(kLeapDayNoon + 12 * 3600)}), 1);  // 1 March local
    EXPECT_EQ(Number("date_create_datetime", {1970, 1, 1, 9, 0, 0}), At(0));
    // Local midnight of 1 January 1970 lies before 1970 in UTC.
    ScriptErrorCapture errors;
    EXPECT_EQ(Number("date_create_date", {1970, 1, 1}), At(-1));
    EXPECT_FALSE(errors.Message().empty());
  }
  {
    // Five hours west of UTC, four in summer.
    HostTimeZoneOverrideForTesting zone("YST5YDT,M3.2.0,M11.1.0");
    const double winter = Number("date_create_datetime", {2001, 1, 15, 10, 0, 0});
    const double summer = Number("date_create_datetime", {2001, 7, 15, 10, 0, 0});
    EXPECT_EQ(winter, At(979552800 + 5 * 3600));
    EXPECT_EQ(summer, At(995191200 + 4 * 3600));
    EXPECT_EQ(Number("date_get_hour", {summer}), 10);
    Date_SetTimeZone(DATE_TIMEZONE_UTC);
    EXPECT_EQ(Number("date_get_hour", {summer}), 14);
    // Increments work in UTC whatever the zone: a day is always 24 hours.
    EXPECT_EQ(Number("date_inc_day", {summer, 1}), summer + 1);
  }
}

TEST_F(DateTimeBuiltins, CurrentTimeFollowsTheZone) {
  for (DateTimeZone zone : {DATE_TIMEZONE_UTC, DATE_TIMEZONE_LOCAL}) {
    Date_SetTimeZone(zone);
    const double now = Number("date_current_date", {});
    EXPECT_EQ(Number("date_is_today", {now}), 1.0);
    EXPECT_EQ(Number("date_is_today", {now - 2}), 0.0);
    EXPECT_EQ(Number("date_is_today", {now + 366}), 0.0);  // same day of another year

    std::tm expected{};
    const int64_t seconds = HostWallClockSeconds();
    ASSERT_TRUE(zone == DATE_TIMEZONE_UTC ? HostUtcTime(seconds, &expected) : HostLocalTime(seconds, &expected));
    const std::tm current = CurrentBrokenDownTime();
    EXPECT_EQ(current.tm_year, expected.tm_year);
    EXPECT_NEAR(current.tm_yday, expected.tm_yday, 1);  // a midnight may pass between the readings
  }
}

TEST_F(DateTimeBuiltins, TextUsesTheUserLocaleWithoutSwitchingTheProcessLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const double leapDay = At(kLeapDayNoon);
  const std::string time = Call("date_time_string", {leapDay}).Text();
  EXPECT_NE(time.find("34"), std::string::npos) << time;
  EXPECT_NE(time.find("56"), std::string::npos) << time;
  const std::string date = Call("date_date_string", {leapDay}).Text();
  EXPECT_NE(date.find("29"), std::string::npos) << date;
  const std::string both = Call("date_datetime_string", {leapDay}).Text();
  EXPECT_NE(both.find("34"), std::string::npos) << both;
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
