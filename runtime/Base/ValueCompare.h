// Looking at a script value as something else: the three-way comparison of
// every script comparison, the conversions to bool, integers, double and
// pointer, the script-visible kind names, the printable text of a value and
// the string parsers beneath them.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/Base/Value.h"

// The process-wide tolerance of number comparisons; math_set_epsilon sets it.
extern double ComparisonEpsilon;
constexpr double DEFAULT_COMPARISON_EPSILON = 0.00001;

// ---------------------------------------------------------------------------
// Parsing

// strtod; true when at least one character was read ("12abc" gives 12).
bool ParseReal(const char* text, double* out);
// Base 10; true when at least one character was read. Out-of-range numbers
// saturate.
bool ParseInt32(const char* text, int32_t* out);
bool ParseInt64(const char* text, int64_t* out);
// A number (true when > 0.5), else "true" / "false" in any case.
bool ParseBool(const char* text, bool* out);

// Parse; on failure set *failed and, when report is set, raise the error.
bool StringToBool(const char* text, bool report, bool* failed);
double StringToReal(const char* text, bool report, bool* failed);
int64_t StringToInt64(const char* text, bool report, bool* failed);

inline bool IsInfinite(double x) { return std::isinf(x); }
inline bool IsNaN(double x) { return std::isnan(x); }
// Sort comparator: the sign of *a - *b.
int CompareReals(const double* a, const double* b);

// Truncation toward zero; a double outside the range (or NaN) gives the
// processor's integer-indefinite pattern, the minimum integer.
inline int32_t TruncateToInt32(double x) {
  if (x > -2147483649.0 && x < 2147483648.0) return int32_t(x);
  return INT32_MIN;
}
inline int64_t TruncateToInt64(double x) {
  if (x >= -9223372036854775808.0 && x < 9223372036854775808.0) return int64_t(x);
  return INT64_MIN;
}

// ---------------------------------------------------------------------------
// Comparison

// -1, 0 or 1. `report` asks the string conversions inside to raise their
// errors (ordering comparisons pass true, equality false).
int CompareValuesSlow(const ScriptValue& a, const ScriptValue& b, double epsilon, bool report);

// Numbers within epsilon are equal; equal infinities are equal; NaN gives 1.
inline int CompareRealsWithEpsilon(double a, double b, double epsilon) {
  double d = a - b;
  if (std::isnan(d) && std::isinf(a) && std::isinf(b)) d = 0.0;
  if (std::fabs(d) <= epsilon) return 0;
  return d < 0.0 ? -1 : 1;  // a NaN difference gives 1
}

inline int CompareValues(const ScriptValue& a, const ScriptValue& b, double epsilon, bool report) {
  if (a.Kind() == KIND_REAL && b.Kind() == KIND_REAL) return CompareRealsWithEpsilon(a.real, b.real, epsilon);
  return CompareValuesSlow(a, b, epsilon, report);
}

// ---------------------------------------------------------------------------
// Conversions: errors go to the script error report and give false / 0.

bool ValueToBoolSlow(const ScriptValue& value);
int32_t ValueToInt32Slow(const ScriptValue& value);
int64_t ValueToInt64Slow(const ScriptValue& value);
double ValueToRealSlow(const ScriptValue& value);

inline bool ValueToBool(const ScriptValue& value) {
  const uint32_t kind = value.Kind();
  if (kind == KIND_REAL || kind == KIND_BOOL) return value.real > 0.5;
  return ValueToBoolSlow(value);
}
inline int32_t ValueToInt32(const ScriptValue& value) {
  const uint32_t kind = value.Kind();
  if (kind == KIND_REAL || kind == KIND_BOOL) return TruncateToInt32(value.real);
  if (kind == KIND_INT32) return value.int32;
  return ValueToInt32Slow(value);
}
inline int64_t ValueToInt64(const ScriptValue& value) {
  const uint32_t kind = value.Kind();
  if (kind == KIND_REAL || kind == KIND_BOOL) return TruncateToInt64(value.real);
  if (kind == KIND_INT64) return value.int64;
  return ValueToInt64Slow(value);
}
inline double ValueToReal(const ScriptValue& value) {
  const uint32_t kind = value.Kind();
  if (kind == KIND_REAL || kind == KIND_BOOL) return value.real;
  return ValueToRealSlow(value);
}
// A pointer-sized word: pointers and objects as they are, numbers truncated,
// strings read as base-16 integers.
uintptr_t ValueToPointer(const ScriptValue& value);

// "number", "string", "array", ... as typeof shows them.
const char* ValueKindName(const ScriptValue& value);

// ---------------------------------------------------------------------------
// Printable text

// Appends the printable text of the value at *cursor inside the growable
// memory-manager block *start of *capacity bytes; moves the cursor and, when
// the block grows, start and capacity. The text stays terminated.
void ValueToText(char** cursor, char** start, int* capacity, const ScriptValue& value);
// The printable text in a new memory-manager block (caller frees).
char* ValueToAllocatedText(const ScriptValue& value);
