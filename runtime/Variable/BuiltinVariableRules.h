// The rules every built-in variable's getter and setter share: how a written
// value becomes a number, how it is rounded or narrowed for the field it is
// stored in, and which element an array index selects.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"

// The written value as a number: a real's payload as it is, any other kind
// through the value conversion (whose errors apply).
inline double BuiltinValueAsNumber(const ScriptValue& value) {
  return value.kind == KIND_REAL ? value.real : ValueToReal(value);
}

// round(v): to the nearest integer, ties to even. A number no 32-bit integer
// can hold (NaN included) gives the integer-indefinite value INT32_MIN, as
// the processor's own conversion does.
inline int32_t BuiltinRound(double v) {
  const double rounded = std::nearbyint(v);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
  return int32_t(rounded);
}
// roundf(v): first to single precision, then to an integer the same way.
inline int32_t BuiltinRoundFloat(double v) { return BuiltinRound(double(float(v))); }
// trunc(v): toward zero, with the same out-of-range answer.
inline int32_t BuiltinTruncate(double v) {
  const double truncated = std::trunc(v);
  if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) return INT32_MIN;
  return int32_t(truncated);
}
// A flag written "on when round(v) >= 1".
inline bool BuiltinFlagFromRounded(double v) { return BuiltinRound(v) >= 1; }

// The element an array-indexed variable of `count` elements addresses: an
// index outside 0 .. count - 1, and the no-index marker, select element 0.
inline int32_t BuiltinElementIndex(int32_t arrayIndex, int32_t count) {
  return arrayIndex >= 0 && arrayIndex < count ? arrayIndex : 0;
}

// Getter results: numbers are delivered as KIND_REAL.
inline bool BuiltinAnswerNumber(ScriptValue* result, double number) {
  AssignValueReal(*result, number);
  return true;
}
