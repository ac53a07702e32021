// Script arithmetic on values: the compound assignments (+=, -=, *=, /=, %=),
// the += variants with a plain right operand, and the binary operators that
// compiled code calls with values or with a constant on one side. Number
// operands take the inline paths here; everything else goes out of line.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// Growable text that AppendValueText appends to (a memory-manager block).
struct TextBuffer {
  char* text = nullptr;
  int32_t capacity = 0;
  int32_t length = 0;
};

// Out-of-line forms: every kind pair.
ScriptValue& AddAssignValueSlow(ScriptValue& target, const ScriptValue& source);
ScriptValue& SubAssignValueSlow(ScriptValue& target, const ScriptValue& source);
ScriptValue& MulAssignValueSlow(ScriptValue& target, const ScriptValue& source);
ScriptValue& DivAssignValueSlow(ScriptValue& target, const ScriptValue& source);
ScriptValue& ModAssignValue(ScriptValue& target, const ScriptValue& source);
ScriptValue& AddAssignRealSlow(ScriptValue& target, double x);
ScriptValue& AddAssignInt32(ScriptValue& target, int32_t n);
ScriptValue& AddAssignInt64(ScriptValue& target, int64_t n);
ScriptValue& AddAssignString(ScriptValue& target, const char* text);

namespace value_detail {
// Real or bool target with a real right operand: the double arithmetic path.
inline bool RealPair(const ScriptValue& target, const ScriptValue& source) {
  const uint32_t kind = target.Kind();
  return (kind == KIND_REAL || kind == KIND_BOOL) && source.Kind() == KIND_REAL;
}
}  // namespace value_detail

inline ScriptValue& AddAssignValue(ScriptValue& target, const ScriptValue& source) {
  if (value_detail::RealPair(target, source)) {
    target.real += source.real;
    return target;
  }
  return AddAssignValueSlow(target, source);
}
inline ScriptValue& SubAssignValue(ScriptValue& target, const ScriptValue& source) {
  if (value_detail::RealPair(target, source)) {
    target.real -= source.real;
    return target;
  }
  return SubAssignValueSlow(target, source);
}
inline ScriptValue& MulAssignValue(ScriptValue& target, const ScriptValue& source) {
  if (value_detail::RealPair(target, source)) {
    target.real *= source.real;
    return target;
  }
  return MulAssignValueSlow(target, source);
}
inline ScriptValue& DivAssignValue(ScriptValue& target, const ScriptValue& source) {
  if (value_detail::RealPair(target, source)) {
    target.real /= source.real;  // IEEE: a zero divisor gives infinity or NaN
    return target;
  }
  return DivAssignValueSlow(target, source);
}
inline ScriptValue& AddAssignReal(ScriptValue& target, double x) {
  const uint32_t kind = target.Kind();
  if (kind == KIND_REAL || kind == KIND_BOOL) {
    target.real += x;
    return target;
  }
  return AddAssignRealSlow(target, x);
}

// ---------------------------------------------------------------------------
// Binary operators. The result is storage that holds no value yet. A constant
// int32 takes part as a real everywhere except in AddValueInt32.

void AddValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right);
void SubValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right);
void MulValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right);
void DivValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right);
void ModValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right);

inline void AddValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  if (left.Kind() == KIND_REAL && right.Kind() == KIND_REAL) {
    *result = MakeRealValue(left.real + right.real);
    return;
  }
  AddValuesSlow(result, left, right);
}
inline void SubValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  if (left.Kind() == KIND_REAL && right.Kind() == KIND_REAL) {
    *result = MakeRealValue(left.real - right.real);
    return;
  }
  SubValuesSlow(result, left, right);
}
inline void MulValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  if (left.Kind() == KIND_REAL && right.Kind() == KIND_REAL) {
    *result = MakeRealValue(left.real * right.real);
    return;
  }
  MulValuesSlow(result, left, right);
}
inline void DivValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  if (left.Kind() == KIND_REAL && right.Kind() == KIND_REAL) {
    *result = MakeRealValue(left.real / right.real);
    return;
  }
  DivValuesSlow(result, left, right);
}

// Value op constant.
inline void AddValueReal(ScriptValue* result, const ScriptValue& left, double right) {
  if (left.Kind() == KIND_REAL) {
    *result = MakeRealValue(left.real + right);
    return;
  }
  const ScriptValue constant = MakeRealValue(right);
  AddValuesSlow(result, left, constant);
}
inline void AddValueFloat(ScriptValue* result, const ScriptValue& left, float right) {
  AddValueReal(result, left, double(right));
}
void AddValueInt32(ScriptValue* result, const ScriptValue& left, int32_t right);
void AddValueInt64(ScriptValue* result, const ScriptValue& left, int64_t right);

inline void SubValueReal(ScriptValue* result, const ScriptValue& left, double right) {
  SubValues(result, left, MakeRealValue(right));
}
inline void SubValueFloat(ScriptValue* result, const ScriptValue& left, float right) {
  SubValues(result, left, MakeRealValue(double(right)));
}
inline void SubValueInt32(ScriptValue* result, const ScriptValue& left, int32_t right) {
  SubValues(result, left, MakeRealValue(double(right)));
}
inline void SubValueInt64(ScriptValue* result, const ScriptValue& left, int64_t right) {
  SubValuesSlow(result, left, MakeInt64Value(right));
}
inline void MulValueReal(ScriptValue* result, const ScriptValue& left, double right) {
  MulValues(result, left, MakeRealValue(right));
}
inline void MulValueFloat(ScriptValue* result, const ScriptValue& left, float right) {
  MulValues(result, left, MakeRealValue(double(right)));
}
inline void MulValueInt32(ScriptValue* result, const ScriptValue& left, int32_t right) {
  MulValues(result, left, MakeRealValue(double(right)));
}
inline void MulValueInt64(ScriptValue* result, const ScriptValue& left, int64_t right) {
  MulValuesSlow(result, left, MakeInt64Value(right));
}
inline void DivValueReal(ScriptValue* result, const ScriptValue& left, double right) {
  DivValues(result, left, MakeRealValue(right));
}
inline void ModValueInt32(ScriptValue* result, const ScriptValue& left, int32_t right) {
  ModValues(result, left, MakeRealValue(double(right)));
}

// Constant op value.
inline void AddRealValue(ScriptValue* result, double left, const ScriptValue& right) {
  AddValues(result, MakeRealValue(left), right);
}
inline void AddFloatValue(ScriptValue* result, float left, const ScriptValue& right) {
  AddValues(result, MakeRealValue(double(left)), right);
}
inline void AddInt32Value(ScriptValue* result, int32_t left, const ScriptValue& right) {
  AddValues(result, MakeRealValue(double(left)), right);
}
inline void AddInt64Value(ScriptValue* result, int64_t left, const ScriptValue& right) {
  AddValuesSlow(result, MakeInt64Value(left), right);
}
inline void SubRealValue(ScriptValue* result, double left, const ScriptValue& right) {
  SubValues(result, MakeRealValue(left), right);
}
inline void SubFloatValue(ScriptValue* result, float left, const ScriptValue& right) {
  SubValues(result, MakeRealValue(double(left)), right);
}
inline void SubInt32Value(ScriptValue* result, int32_t left, const ScriptValue& right) {
  SubValues(result, MakeRealValue(double(left)), right);
}
inline void MulRealValue(ScriptValue* result, double left, const ScriptValue& right) {
  MulValues(result, MakeRealValue(left), right);
}
inline void MulFloatValue(ScriptValue* result, float left, const ScriptValue& right) {
  MulValues(result, MakeRealValue(double(left)), right);
}
inline void MulInt32Value(ScriptValue* result, int32_t left, const ScriptValue& right) {
  MulValues(result, MakeRealValue(double(left)), right);
}
inline void MulInt64Value(ScriptValue* result, int64_t left, const ScriptValue& right) {
  MulValuesSlow(result, MakeInt64Value(left), right);
}
inline void DivRealValue(ScriptValue* result, double left, const ScriptValue& right) {
  DivValues(result, MakeRealValue(left), right);
}

// ---------------------------------------------------------------------------
// Support

// Raises "invalid type for <op> lhs=... (type=..), rhs=... (type=..)".
void ReportOperandTypeError(const char* op, const ScriptValue& lhs, const ScriptValue& rhs);
// Appends the printable text of the value ("unable to add undefined to a
// string" for an undefined value, which appends nothing).
void AppendValueText(TextBuffer& buffer, const ScriptValue& value);
void FreeTextBuffer(TextBuffer& buffer);
// target = its own count as a number times the text of `text` ("3 * "ab"").
void RepeatStringValue(ScriptValue& target, const ScriptValue& text);
