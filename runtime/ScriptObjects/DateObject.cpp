// Date objects: the constructor, "now", "UTC", "parse", toISOString and the
// date arithmetic they share (UTC only, milliseconds since 1970).
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "runtime/Base/Utf8.h"
#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"

namespace {

KVObjectBase* DatePrototype = nullptr;

constexpr double kMsPerDay = 86400000.0;
constexpr double kMaxTime = 8.64e15;
constexpr int kMonthStart[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 303, 334, 365};

double DayFromYear(double y) {
  return 365.0 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) + std::floor((y - 1601) / 400);
}
double TimeFromYear(double y) { return kMsPerDay * DayFromYear(std::floor(y)); }
bool IsLeapYear(double y) {
  return !(std::fmod(y, 4) != 0 || (std::fmod(y, 100) == 0 && std::fmod(y, 400) != 0));
}

// The year of a finite time value: an estimate corrected by whole years,
// so that no time value walks year by year from 1970.
double YearFromTime(double t) {
  double year = std::floor(t / (kMsPerDay * 365.2425)) + 1970;
  while (TimeFromYear(year) > t) --year;
  while (TimeFromYear(year + 1) <= t) ++year;
  return year;
}

int MonthStart(int month, bool leap) { return kMonthStart[month] + (leap && month >= 2 ? 1 : 0); }

int DayWithinYear(double t, double year) { return int(std::floor(t / kMsPerDay) - DayFromYear(year)); }

int MonthFromTime(double t, double year) {
  const int day = DayWithinYear(t, year);
  const bool leap = IsLeapYear(year);
  for (int m = 0; m < 12; ++m) {
    if (day >= MonthStart(m, leap) && day < MonthStart(m + 1, leap)) return m;
  }
  return -1;
}

double MakeTime(double hours, double minutes, double seconds, double ms) {
  if (!std::isfinite(hours) || !std::isfinite(minutes) || !std::isfinite(seconds) || !std::isfinite(ms)) {
    return ConversionNaN();
  }
  return std::floor(hours) * 3600000.0 + std::floor(minutes) * 60000.0 + std::floor(seconds) * 1000.0 + std::floor(ms);
}

double MakeDay(double year, double month, double date) {
  if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return ConversionNaN();
  const double y = std::floor(year) + std::floor(std::floor(month) / 12);
  const int m = int(std::floor(month) - 12 * std::floor(std::floor(month) / 12));
  const double t = TimeFromYear(y) + kMsPerDay * MonthStart(m, IsLeapYear(y));
  return std::floor(t / kMsPerDay) + std::floor(date) - 1;
}

double MakeDate(double day, double time) {
  if (!std::isfinite(day) || !std::isfinite(time)) return ConversionNaN();
  return day * kMsPerDay + time;
}

double TimeClip(double t) {
  if (!std::isfinite(t) || std::fabs(t) > kMaxTime) return ConversionNaN();
  return std::floor(t);
}

double NumberArgument(int32_t argc, ScriptValue* args, int32_t i, double fallback) {
  return i < argc ? KVGR(args, i) : fallback;
}

// Time value of the components in arguments 0..6 (UTC).
double TimeFromComponents(int32_t argc, ScriptValue* args, double defaultYear) {
  double year = NumberArgument(argc, args, 0, defaultYear);
  if (!std::isnan(year) && year >= 0 && year <= 99) year += 1900;
  const double day = MakeDay(year, NumberArgument(argc, args, 1, 0), NumberArgument(argc, args, 2, 1));
  const double time = MakeTime(NumberArgument(argc, args, 3, 0), NumberArgument(argc, args, 4, 0),
                               NumberArgument(argc, args, 5, 0), NumberArgument(argc, args, 6, 0));
  return TimeClip(MakeDate(day, time));
}

// Reads `count` decimal digits; false (nothing consumed) when they are not.
bool ReadDigits(const char** cursor, int count, double* value) {
  const char* at = *cursor;
  double number = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t cp = ReadUtf8Char(&at);
    if (cp < '0' || cp > '9') return false;
    number = number * 10 + (cp - '0');
  }
  *cursor = at;
  *value = number;
  return true;
}

// The separator at the cursor: consumed when it is `expected`.
bool ReadSeparator(const char** cursor, char expected) {
  const char* at = *cursor;
  if (ReadUtf8Char(&at) != uint32_t(expected)) return false;
  *cursor = at;
  return true;
}

double ParseDateText(const char* text) {
  const char* cursor = text;
  double year = 1970, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0, ms = 0;
  double offset = 0;
  const struct {
    char separator;
    int digits;
    double* field;
    double fallback;
  } parts[] = {{'-', 2, &month, 1},  {'-', 2, &day, 1},     {'T', 2, &hours, 0},
               {':', 2, &minutes, 0}, {':', 2, &seconds, 0}, {':', 3, &ms, 0}};
  bool complete = ReadDigits(&cursor, 4, &year);
  for (const auto& part : parts) {
    if (!complete || !ReadSeparator(&cursor, part.separator)) {
      complete = false;
      break;
    }
    if (!ReadDigits(&cursor, part.digits, part.field)) {
      *part.field = part.fallback;
      complete = false;
    }
  }
  if (complete) {
    const char* at = cursor;
    const uint32_t sign = ReadUtf8Char(&at);
    double offsetHours = 0, offsetMinutes = 0;
    if ((sign == '+' || sign == '-') && ReadDigits(&at, 2, &offsetHours)) {
      if (ReadSeparator(&at, ':') && !ReadDigits(&at, 2, &offsetMinutes)) offsetMinutes = 0;
      offset = MakeTime(offsetHours, offsetMinutes, 0, 0) * (sign == '-' ? -1 : 1);
    }
  }
  const double dayNumber = MakeDay(year, month - 1, day);
  const double time = MakeTime(hours, minutes, seconds, ms);
  if (!std::isfinite(dayNumber) || !std::isfinite(time)) return ConversionNaN();
  return dayNumber * kMsPerDay + time - offset;
}

void NewDateObject(ScriptValue& result, double time) {
  ScriptValue value;
  KVObjectBase* date = NewObjectOfClass(value, "Date", DatePrototype);
  date->AddReal("[[PrimitiveValue]]", time, 0);
  FreeValue(result);
  result = value;
}

double CurrentTime() { return double(std::time(nullptr)) * 1000.0; }

void DateParse(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue text = ArgumentOrUndefined(argc, args, 0);
  AssignValueReal(result, ParseDateText(KVGS(&text, 0)));
}

void DateConstructor(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  double time = 0;
  if (argc == 0) {
    time = CurrentTime();
  } else if (argc == 1) {
    time = args[0].Kind() == KIND_STRING ? ParseDateText(KVGS(args, 0)) : KVGR(args, 0);
  } else {
    time = ExceptionThrown ? 0.0 : TimeFromComponents(argc, args, 0);
  }
  NewDateObject(result, time);
}

void DateCalledAsFunction(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args) {
  ScriptValue date = MakeUndefinedValue();
  DateConstructor(date, self, other, argc, args);
  ScriptValue text;
  if (F_JS_ToString(text, date) == STATUS_NORMAL) {
    FreeValue(result);
    result = text;
  }
  FreeValue(date);
}

void DateNow(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, CurrentTime());
}

void DateUTC(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, TimeFromComponents(argc, args, 0));
}

// Positive remainder: fields of times before 1970 count forward from the
// start of their day, as the calendar does.
double PositiveModulo(double value, double divisor) {
  const double remainder = std::fmod(value, divisor);
  return remainder < 0 ? remainder + divisor : remainder;
}

void DateToISOString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  const ScriptValue* primitive = object != nullptr ? object->FindMemberByName("[[PrimitiveValue]]") : nullptr;
  if (primitive == nullptr || primitive->Kind() == KIND_UNSET) {
    JS_ThrowRangeError("NoMessage");
    return;
  }
  const double t = ValueIsNumber(*primitive) ? primitive->real : ConversionNaN();
  // A time that is no valid date has no text: its fields would not fit.
  if (!std::isfinite(t) || std::fabs(t) > kMaxTime) {
    JS_ThrowRangeError("Invalid time value");
    return;
  }
  const double year = YearFromTime(t);
  const int month = MonthFromTime(t, year);
  const int date = DayWithinYear(t, year) - MonthStart(month, IsLeapYear(year)) + 1;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", int(year), month + 1, date,
                int(PositiveModulo(std::floor(t / 3600000.0), 24)), int(PositiveModulo(std::floor(t / 60000.0), 60)),
                int(PositiveModulo(std::floor(t / 1000.0), 60)), int(PositiveModulo(t, 1000)));
  AssignValueString(result, text);
}

void UnimplementedDateMethod(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  JS_ThrowReferenceError("unimplemented function");
}

}  // namespace

void InitDatePrototype() {
  DatePrototype = NewStandardObject("Date", ObjectPrototype);
  const char* const methods[] = {
      "toString",       "toDateString",     "toTimeString",    "toLocaleString",     "toLocaleDateString",
      "toLocaleTimeString", "valueOf",      "getTime",         "getFullYear",        "getUTCFullYear",
      "getMonth",       "getUTCMonth",      "getDate",         "getUTCDate",         "getDay",
      "getUTCDay",      "getHours",         "getUTCHours",     "getMinutes",         "getUTCMinutes",
      "getSeconds",     "getUTCSeconds",    "getMilliseconds", "getUTCMilliseconds", "getTimezoneOffset",
      "setTime",        "setMilliseconds",  "setUTCMilliseconds", "setSeconds",      "setUTCSeconds",
      "setMinutes",     "setUTCMinutes",    "setHours",        "setUTCHours",        "setDate",
      "setUTCDate",     "setMonth",         "setUTCMonth",     "setFullYear",        "setUTCFullYear",
      "toUTCString",    "toISOString",      "toJSON"};
  for (const char* name : methods) {
    const bool iso = std::string_view(name) == "toISOString";
    AddNativeMethod(DatePrototype, name, iso ? DateToISOString : UnimplementedDateMethod, 0,
                    PROP_CONFIGURABLE | PROP_WRITABLE);
  }
  CScriptRef* constructor =
      NewConstructor("Date", DateCalledAsFunction, ConstructVia<DateConstructor>, 7, DatePrototype);
  const NativeMethodEntry functions[] = {{"now", DateNow, 0}, {"UTC", DateUTC, 7}, {"parse", DateParse, 0}};
  AddNativeMethods(constructor, functions, 0);
}
