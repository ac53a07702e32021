// Comparison, conversion and printable text of script values.
#include "runtime/Base/ValueCompare.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/Error.h"

double ComparisonEpsilon = DEFAULT_COMPARISON_EPSILON;

// ---------------------------------------------------------------------------
// Parsing

bool ParseReal(const char* text, double* out) {
  if (text == nullptr) return false;
  char* end = nullptr;
  const double number = strtod(text, &end);
  if (end == text) return false;
  *out = number;
  return true;
}

bool ParseInt64(const char* text, int64_t* out) {
  if (text == nullptr) return false;
  char* end = nullptr;
  const long long number = strtoll(text, &end, 10);
  if (end == text) return false;
  *out = number;
  return true;
}

bool ParseInt32(const char* text, int32_t* out) {
  int64_t wide = 0;
  if (!ParseInt64(text, &wide)) return false;
  // A 32-bit strtol saturates out-of-range numbers.
  *out = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : int32_t(wide);
  return true;
}

namespace {

bool EqualsIgnoringCase(const char* text, const char* word) {
  for (; *text && *word; ++text, ++word) {
    char c = *text;
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return *text == '\0' && *word == '\0';
}

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

bool ParseBool(const char* text, bool* out) {
  if (text == nullptr) return false;
  double number = 0.0;
  if (ParseReal(text, &number)) {
    *out = number > 0.5;
    return true;
  }
  if (EqualsIgnoringCase(text, "true")) {
    *out = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    *out = false;
    return true;
  }
  return false;
}

bool StringToBool(const char* text, bool report, bool* failed) {
  bool truth = false;
  if (ParseBool(text, &truth)) return truth;
  *failed = true;
  if (report) ReportScriptError("unable to convert string \"%s\" to bool", TextOrEmpty(text));
  return false;
}

double StringToReal(const char* text, bool report, bool* failed) {
  double number = 0.0;
  if (ParseReal(text, &number)) return number;
  *failed = true;
  if (report) ReportScriptError("unable to convert string \"%s\" to float", TextOrEmpty(text));
  return 0.0;
}

int64_t StringToInt64(const char* text, bool report, bool* failed) {
  int64_t number = 0;
  if (ParseInt64(text, &number)) return number;
  *failed = true;
  if (report) ReportScriptError("unable to convert string \"%s\" to int64", TextOrEmpty(text));
  return 0;
}

int CompareReals(const double* a, const double* b) {
  const double d = *a - *b;
  if (d < 0.0) return -1;
  if (d > 0.0) return 1;
  return 0;
}

// ---------------------------------------------------------------------------
// Comparison

namespace {

// Integers are compared by value. (A wrapping difference would call
// INT32_MIN greater than 1.)
template <typename Integer>
int CompareIntegers(Integer a, Integer b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// int32 against real: both in single precision, then the epsilon.
int CompareSingle(float a, float b, double epsilon) {
  const float d = a - b;
  if (std::fabs(double(d)) <= epsilon) return 0;
  return d < 0.0f ? -1 : 1;
}

// A number parsed from a string has no epsilon: only an exact match is equal.
int CompareExact(double a, double b) {
  double d = a - b;
  if (std::isnan(d) && std::isinf(a) && std::isinf(b)) d = 0.0;
  if (d == 0.0) return 0;
  return d < 0.0 ? -1 : 1;
}

int CompareTexts(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) {
    const char* other = a ? a : b;
    return (other == nullptr || *other == '\0') ? 0 : 1;
  }
  const int order = strcmp(a, b);  // unsigned bytes
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

struct ParsedString {
  bool failed = false;
  const char* text;
  bool report;
  explicit ParsedString(const ScriptValue& value, bool reportErrors)
      : text(GetValueString(value)), report(reportErrors) {}
  double Real() { return StringToReal(text, report, &failed); }
  int32_t Bool() { return StringToBool(text, report, &failed) ? 1 : 0; }
  int64_t Int64() { return StringToInt64(text, report, &failed); }
};

int CompareRealWith(double a, const ScriptValue& b, double epsilon, bool report) {
  switch (b.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return CompareRealsWithEpsilon(a, b.real, epsilon);
    case KIND_INT32:
      return CompareSingle(float(a), float(b.int32), epsilon);
    case KIND_INT64:
      return CompareIntegers(TruncateToInt64(a), b.int64);
    case KIND_STRING: {
      ParsedString parsed(b, report);
      const double number = parsed.Real();
      return parsed.failed ? 1 : CompareExact(a, number);
    }
    default:
      return -1;
  }
}

int CompareBoolWith(double a, const ScriptValue& b, double epsilon, bool report) {
  switch (b.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return CompareRealsWithEpsilon(a, b.real, epsilon);
    case KIND_INT32:
      return CompareIntegers(TruncateToInt32(a), b.int32);
    case KIND_INT64:
      return CompareIntegers(TruncateToInt64(a), b.int64);
    case KIND_STRING: {
      ParsedString parsed(b, report);
      const int32_t truth = parsed.Bool();
      return parsed.failed ? 1 : CompareIntegers(TruncateToInt32(a), truth);
    }
    default:
      return 1;
  }
}

int CompareInt32With(int32_t a, const ScriptValue& b, double epsilon, bool report) {
  switch (b.Kind()) {
    case KIND_REAL:
      return CompareSingle(float(a), float(b.real), epsilon);
    case KIND_BOOL:
      return CompareIntegers(a, TruncateToInt32(b.real));
    case KIND_INT32:
      return CompareIntegers(a, b.int32);
    case KIND_INT64:
      return CompareIntegers(int64_t(a), b.int64);
    case KIND_STRING: {
      ParsedString parsed(b, report);
      const int32_t number = int32_t(parsed.Int64());
      return parsed.failed ? 1 : CompareIntegers(a, number);
    }
    default:
      return 1;
  }
}

int CompareInt64With(int64_t a, const ScriptValue& b, bool report) {
  switch (b.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return CompareIntegers(a, TruncateToInt64(b.real));
    case KIND_INT32:
      return CompareIntegers(a, int64_t(b.int32));
    case KIND_INT64:
      return CompareIntegers(a, b.int64);
    case KIND_STRING: {
      ParsedString parsed(b, report);
      const int64_t number = parsed.Int64();
      return parsed.failed ? 1 : CompareIntegers(a, number);
    }
    default:
      return 1;
  }
}

int CompareStringWith(const ScriptValue& a, const ScriptValue& b, bool report) {
  ParsedString parsed(a, report);
  switch (b.Kind()) {
    case KIND_REAL: {
      const double number = parsed.Real();
      return parsed.failed ? 1 : CompareExact(number, b.real);
    }
    case KIND_BOOL: {
      const int32_t truth = parsed.Bool();
      return parsed.failed ? 1 : CompareIntegers(truth, TruncateToInt32(b.real));
    }
    case KIND_INT32: {
      const int32_t number = int32_t(parsed.Int64());
      return parsed.failed ? 1 : CompareIntegers(number, b.int32);
    }
    case KIND_INT64: {
      const int64_t number = parsed.Int64();
      return parsed.failed ? 1 : CompareIntegers(number, b.int64);
    }
    case KIND_STRING:
      return CompareTexts(GetValueString(a), GetValueString(b));
    default:
      return 1;
  }
}

}  // namespace

int CompareValuesSlow(const ScriptValue& a, const ScriptValue& b, double epsilon, bool report) {
  switch (a.Kind()) {
    case KIND_REAL:
      return CompareRealWith(a.real, b, epsilon, report);
    case KIND_BOOL:
      return CompareBoolWith(a.real, b, epsilon, report);
    case KIND_INT32:
      return CompareInt32With(a.int32, b, epsilon, report);
    case KIND_INT64:
      return CompareInt64With(a.int64, b, report);
    case KIND_STRING:
      return CompareStringWith(a, b, report);
    case KIND_ARRAY:
      return (b.Kind() == KIND_ARRAY && a.array != nullptr && a.array == b.array) ? 0 : 1;
    case KIND_PTR:
      if (b.Kind() != KIND_PTR) return 1;
      if (a.pointer == b.pointer) return 0;
      // The lower address compares as the greater.
      return uintptr_t(a.pointer) < uintptr_t(b.pointer) ? 1 : -1;
    case KIND_UNDEFINED:
      return b.Kind() == KIND_UNDEFINED ? 0 : 1;
    default:
      return 1;
  }
}

// ---------------------------------------------------------------------------
// Conversions

bool ValueToBoolSlow(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return value.real > 0.5;
    case KIND_STRING: {
      const char* text = GetValueString(value);
      bool truth = false;
      if (text == nullptr || ParseBool(text, &truth)) return truth;
      ReportScriptError("unable to convert string \"%s\" to bool", text);
      return false;
    }
    case KIND_ARRAY:
      ReportScriptError("bool argument is array");
      return false;
    case KIND_PTR:
      ReportScriptError("bool argument is ptr");
      return false;
    case KIND_UNDEFINED:
      return false;
    case KIND_INT32:
      return value.int32 > 0;
    case KIND_INT64:
      return value.int64 > 0;
    case KIND_UNSET:
      ReportScriptError("bool argument is unset");
      return false;
    default:
      ReportScriptError("bool argument incorrect type %d", int(value.Kind()));
      return false;
  }
}

int32_t ValueToInt32Slow(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return TruncateToInt32(value.real);
    case KIND_STRING: {
      const char* text = GetValueString(value);
      int32_t number = 0;
      if (text == nullptr || ParseInt32(text, &number)) return number;
      ReportScriptError("unable to convert string \"%s\" to integer", text);
      return 0;
    }
    case KIND_ARRAY:
      ReportScriptError("I32 argument is array");
      return 0;
    case KIND_PTR:
      return int32_t(uintptr_t(value.pointer));
    case KIND_UNDEFINED:
      ReportScriptError("I32 argument is undefined");
      return 0;
    case KIND_INT32:
      return value.int32;
    case KIND_INT64:
      return int32_t(value.int64);
    case KIND_UNSET:
      ReportScriptError("I32 argument is unset");
      return 0;
    default:
      ReportScriptError("I32 argument incorrect type %d", int(value.Kind()));
      return 0;
  }
}

int64_t ValueToInt64Slow(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return TruncateToInt64(value.real);
    case KIND_STRING: {
      const char* text = GetValueString(value);
      int64_t number = 0;
      if (text == nullptr || ParseInt64(text, &number)) return number;
      ReportScriptError("unable to convert string \"%s\" to int64", text);
      return 0;
    }
    case KIND_ARRAY:
      ReportScriptError("INT64 argument is array");
      return 0;
    case KIND_PTR:
      return int64_t(intptr_t(value.pointer));
    case KIND_UNDEFINED:
      ReportScriptError("I64 argument is undefined");
      return 0;
    case KIND_INT32:
      return value.int32;
    case KIND_INT64:
      return value.int64;
    case KIND_UNSET:
      ReportScriptError("I64 argument is unset");
      return 0;
    default:
      ReportScriptError("I64 argument incorrect type %d", int(value.Kind()));
      return 0;
  }
}

double ValueToRealSlow(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return value.real;
    case KIND_STRING: {
      const char* text = GetValueString(value);
      double number = 0.0;
      if (text == nullptr || ParseReal(text, &number)) return number;
      ReportScriptError("unable to convert string \"%s\" to number", text);
      return 0.0;
    }
    case KIND_ARRAY:
      ReportScriptError("REAL argument is array");
      return 0.0;
    case KIND_PTR:
      return double(intptr_t(value.pointer));
    case KIND_UNDEFINED:
      ReportScriptError("REAL argument is undefined");
      return 0.0;
    case KIND_INT32:
      return double(value.int32);
    case KIND_INT64:
      return double(value.int64);
    case KIND_UNSET:
      ReportScriptError("REAL argument is unset");
      return 0.0;
    default:
      ReportScriptError("REAL argument incorrect type %d", int(value.Kind()));
      return 0.0;
  }
}

uintptr_t ValueToPointer(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return uintptr_t(TruncateToInt64(value.real));
    case KIND_STRING: {
      const char* text = GetValueString(value);
      return text ? uintptr_t(strtoull(text, nullptr, 16)) : 0;
    }
    case KIND_ARRAY:
      ReportScriptError("PTR argument is array");
      return 0;
    case KIND_PTR:
      return uintptr_t(value.pointer);
    case KIND_UNDEFINED:
      ReportScriptError("PTR argument is undefined");
      return 0;
    case KIND_OBJECT:
      return uintptr_t(value.object);
    case KIND_INT32:
      return uintptr_t(intptr_t(value.int32));
    case KIND_INT64:
      return uintptr_t(value.int64);
    case KIND_UNSET:
      ReportScriptError("PTR argument is unset");
      return 0;
    default:
      ReportScriptError("PTR argument incorrect type %d", int(value.Kind()));
      return 0;
  }
}

const char* ValueKindName(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL: return "number";
    case KIND_STRING: return "string";
    case KIND_ARRAY: return "array";
    case KIND_PTR: return "ptr";
    case KIND_VEC3: return "vec3";
    case KIND_UNDEFINED: return "undefined";
    case KIND_OBJECT: return IsMethodValue(value.object) ? "method" : "object";
    case KIND_INT32: return "int32";
    case KIND_VEC4: return "vec4";
    case KIND_MATRIX: return "vec44";
    case KIND_INT64: return "int64";
    case KIND_ACCESSOR: return "accessor";
    case KIND_NULL: return "null";
    case KIND_BOOL: return "bool";
    case KIND_ITERATOR: return "iterator";
    default: return "unknown";
  }
}

// ---------------------------------------------------------------------------
// Printable text

namespace {

// Cycle guard: a record or object whose mark is at least StartMark was
// already printed by the current top-level conversion.
uint32_t RunningCounter = 0;
uint32_t StartMark = 0;
int Depth = 0;

constexpr int INITIAL_TEXT_CAPACITY = 256;

struct TextBlock {
  char** cursor;
  char** start;
  int* capacity;

  void Append(const char* text, size_t length) {
    const size_t used = *start ? size_t(*cursor - *start) : 0;
    const size_t needed = used + length + 1;
    if (*start == nullptr || needed > size_t(*capacity)) Grow(used, needed);
    memcpy(*cursor, text, length);
    *cursor += length;
    **cursor = '\0';
  }
  void Append(const char* text) { Append(text, strlen(text)); }

  void Grow(size_t used, size_t needed) {
    size_t grown = size_t(*capacity > 0 ? *capacity : 0) * 2;
    if (grown < needed + 1) grown = needed + 1;
    *start = static_cast<char*>(*start ? MEM_REALLOC(*start, uint32_t(grown))
                                       : MEM_ALLOC(uint32_t(grown), true));
    *capacity = int(grown);
    *cursor = *start + used;
  }
};

void AppendRealText(TextBlock& block, double real) {
  char text[512];
  if (std::isnan(real)) {
    block.Append("NaN");
    return;
  }
  const int64_t whole = TruncateToInt64(real);
  if (double(whole) == real)
    snprintf(text, sizeof text, "%" PRId64, whole);
  else
    snprintf(text, sizeof text, "%.2f", real);
  block.Append(text);
}

void AppendArrayText(TextBlock& block, const ScriptValue& value) {
  block.Append("{ ");
  SharedArray* array = value.array;
  if (array != nullptr && array->visitEpoch < StartMark) {
    array->visitEpoch = RunningCounter;
    for (int32_t row = 0; row < array->rowCount; ++row) {
      block.Append("{ ");
      const ArrayRow& line = array->rows[row];
      for (int32_t column = 0; column < line.length; ++column) {
        if (column > 0) block.Append(",");
        ValueToText(block.cursor, block.start, block.capacity, line.elements[column]);
      }
      block.Append(" }, ");
    }
  } else {
    block.Append("undefined");
  }
  block.Append(" }");
}

void AppendObjectText(TextBlock& block, KVObjectBase* object) {
  if (object == nullptr) {
    block.Append("null");
    return;
  }
  if (!MarkObjectVisited(object, StartMark, RunningCounter)) return;
  ScriptValue result = MakeUndefinedValue();
  if (CallObjectToString(object, result)) {
    if (const char* text = GetValueString(result)) block.Append(text);
  }
  FreeValue(result);
}

void AppendKindText(TextBlock& block, const ScriptValue& value) {
  char text[64];
  switch (value.Kind()) {
    case KIND_REAL:
      AppendRealText(block, value.real);
      break;
    case KIND_STRING:
      if (const char* string = GetValueString(value)) block.Append(string);
      break;
    case KIND_ARRAY:
      AppendArrayText(block, value);
      break;
    case KIND_PTR:
      snprintf(text, sizeof text, "%p", value.pointer);
      block.Append(text);
      break;
    case KIND_UNDEFINED:
      block.Append("undefined");
      break;
    case KIND_OBJECT:
      AppendObjectText(block, value.object);
      break;
    case KIND_INT32:
      snprintf(text, sizeof text, "%d", value.int32);
      block.Append(text);
      break;
    case KIND_INT64:
      snprintf(text, sizeof text, "%" PRId64, value.int64);
      block.Append(text);
      break;
    case KIND_BOOL:
      block.Append(value.real == 0.0 ? "0" : "1");
      break;
    case KIND_UNSET:
      ReportScriptError("STRING argument is unset");
      break;
    default:
      break;
  }
}

}  // namespace

void ValueToText(char** cursor, char** start, int* capacity, const ScriptValue& value) {
  ++RunningCounter;
  if (Depth == 0) StartMark = RunningCounter;
  ++Depth;
  TextBlock block{cursor, start, capacity};
  AppendKindText(block, value);
  --Depth;
}

char* ValueToAllocatedText(const ScriptValue& value) {
  char* start = static_cast<char*>(MEM_ALLOC(INITIAL_TEXT_CAPACITY, true));
  char* cursor = start;
  int capacity = INITIAL_TEXT_CAPACITY;
  ValueToText(&cursor, &start, &capacity, value);
  return start;
}
