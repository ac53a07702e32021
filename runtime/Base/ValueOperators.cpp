// The out-of-line operator paths: every kind pair that is not two reals.
#include "runtime/Base/ValueOperators.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

constexpr const char* STRING_PLUS_NUMBER_ERROR = "unable to add a number to string";
constexpr const char* MOD_BY_ZERO_ERROR = "unable to mod by 0";
// Integer division and remainder test their divisor the way the compiled
// integer-division operator does.
constexpr const char* DIVIDE_BY_ZERO_ERROR = "Divide by zero";
// The longest text a string repetition may build.
constexpr uint64_t MAX_REPEATED_TEXT = 0x7FFFFFF0u;

// The right operand as a double.
double RightAsReal(const ScriptValue& source) {
  return source.Kind() == KIND_REAL ? source.real : ValueToReal(source);
}


// Integer arithmetic wraps in two's complement.
template <typename Integer>
Integer WrapAdd(Integer a, Integer b) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return Integer(Unsigned(a) + Unsigned(b));
}
template <typename Integer>
Integer WrapSub(Integer a, Integer b) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return Integer(Unsigned(a) - Unsigned(b));
}
template <typename Integer>
Integer WrapMul(Integer a, Integer b) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return Integer(Unsigned(a) * Unsigned(b));
}

// Truncating quotient; false (after the report) for a zero divisor. The
// minimum integer divided by -1 wraps to itself instead of trapping.
template <typename Integer>
bool WrapDiv(Integer a, Integer b, Integer* quotient) {
  if (b == 0) {
    ReportScriptError("%s", DIVIDE_BY_ZERO_ERROR);
    return false;
  }
  *quotient = (b == -1) ? WrapSub(Integer(0), a) : Integer(a / b);
  return true;
}
// Truncating remainder (sign of the dividend); x % -1 is 0 for every x.
template <typename Integer>
bool WrapRem(Integer a, Integer b, Integer* remainder) {
  if (b == 0) {
    ReportScriptError("%s", DIVIDE_BY_ZERO_ERROR);
    return false;
  }
  *remainder = (b == -1) ? Integer(0) : Integer(a % b);
  return true;
}

// The real remainder; a zero divisor is reported and then gives NaN.
double RealRemainder(double dividend, double divisor) {
  if (divisor == 0.0) ReportScriptError("%s", MOD_BY_ZERO_ERROR);
  return std::fmod(dividend, divisor);
}

void SetReal(ScriptValue& target, double real) { target = MakeRealValue(real); }
void SetInt64(ScriptValue& target, int64_t number) { target = MakeInt64Value(number); }

// target becomes its text followed by `suffix`; a null record reads as a
// null text and two null texts give a record with a null text.
void ConcatIntoString(ScriptValue& target, const char* suffix) {
  const char* prefix = GetValueString(target);
  if (prefix == nullptr && suffix == nullptr) {
    AssignValueSharedString(target, SharedString_Create(nullptr));
    return;
  }
  const size_t prefixLength = prefix ? strlen(prefix) : 0;
  const size_t suffixLength = suffix ? strlen(suffix) : 0;
  SharedString* joined = SharedString_CreateWithLength(int(prefixLength + suffixLength));
  memcpy(joined->text, prefix ? prefix : "", prefixLength);
  memcpy(joined->text + prefixLength, suffix ? suffix : "", suffixLength + 1);
  // The old record is released only now: prefix points into it.
  AssignValueSharedString(target, joined);
}

// The target's text parsed as a number; the string is released.
double TakeStringAsReal(ScriptValue& target, double* divisor, const ScriptValue& source) {
  const double parsed = ValueToReal(target);
  *divisor = RightAsReal(source);
  FreeValue(target);
  return parsed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Compound assignment

ScriptValue& AddAssignValueSlow(ScriptValue& target, const ScriptValue& source) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real += RightAsReal(source);
      break;
    case KIND_STRING:
      if (source.Kind() == KIND_STRING)
        ConcatIntoString(target, GetValueString(source));
      else
        ReportScriptError("%s", STRING_PLUS_NUMBER_ERROR);
      break;
    case KIND_INT32:
      if (source.Kind() == KIND_REAL)
        SetReal(target, double(target.int32) + source.real);
      else
        target.int32 = WrapAdd(target.int32, ValueToInt32(source));
      break;
    case KIND_INT64:
      if (source.Kind() == KIND_REAL)
        SetReal(target, double(target.int64) + source.real);
      else
        target.int64 = WrapAdd(target.int64, ValueToInt64(source));
      break;
    default:
      ReportOperandTypeError("+=", target, source);
      break;
  }
  return target;
}

ScriptValue& SubAssignValueSlow(ScriptValue& target, const ScriptValue& source) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real -= RightAsReal(source);
      break;
    case KIND_STRING: {
      double y = 0.0;
      const double parsed = TakeStringAsReal(target, &y, source);
      SetReal(target, parsed - y);
      break;
    }
    case KIND_INT32:
      if (source.Kind() == KIND_REAL)
        SetReal(target, double(target.int32) - source.real);
      else
        target.int32 = WrapSub(target.int32, ValueToInt32(source));
      break;
    case KIND_INT64:
      if (source.Kind() == KIND_REAL)
        SetReal(target, double(target.int64) - source.real);
      else
        target.int64 = WrapSub(target.int64, ValueToInt64(source));
      break;
    default:
      ReportOperandTypeError("-=", target, source);
      break;
  }
  return target;
}

ScriptValue& MulAssignValueSlow(ScriptValue& target, const ScriptValue& source) {
  if (ValueIsNumber(target) && source.Kind() == KIND_STRING) {
    RepeatStringValue(target, source);
    return target;
  }
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real *= RightAsReal(source);
      break;
    case KIND_INT32:
      if (source.Kind() == KIND_INT64)
        SetInt64(target, WrapMul(int64_t(target.int32), source.int64));
      else if (source.Kind() == KIND_INT32)
        target.int32 = WrapMul(target.int32, source.int32);
      else
        SetReal(target, double(target.int32) * RightAsReal(source));
      break;
    case KIND_INT64:
      if (source.Kind() == KIND_INT64)
        target.int64 = WrapMul(target.int64, source.int64);
      else if (source.Kind() == KIND_INT32)
        target.int64 = WrapMul(target.int64, int64_t(source.int32));
      else
        SetReal(target, double(target.int64) * RightAsReal(source));
      break;
    default:
      ReportOperandTypeError("*=", target, source);
      break;
  }
  return target;
}

ScriptValue& DivAssignValueSlow(ScriptValue& target, const ScriptValue& source) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      if (source.Kind() == KIND_PTR)
        ReportOperandTypeError("/=", target, source);
      else
        target.real /= RightAsReal(source);
      break;
    case KIND_STRING: {
      double y = 0.0;
      const double parsed = TakeStringAsReal(target, &y, source);
      SetReal(target, parsed / y);
      break;
    }
    case KIND_INT32:
      if (source.Kind() == KIND_INT64) {
        int64_t quotient = 0;
        if (WrapDiv(int64_t(target.int32), source.int64, &quotient)) SetInt64(target, quotient);
      } else if (source.Kind() == KIND_INT32) {
        int32_t quotient = 0;
        if (WrapDiv(target.int32, source.int32, &quotient)) target.int32 = quotient;
      } else {
        SetReal(target, double(target.int32) / RightAsReal(source));
      }
      break;
    case KIND_INT64:
      if (source.Kind() == KIND_PTR) {
        ReportOperandTypeError("/=", target, source);
      } else if (source.Kind() == KIND_INT64 || source.Kind() == KIND_INT32) {
        const int64_t divisor = source.Kind() == KIND_INT64 ? source.int64 : int64_t(source.int32);
        int64_t quotient = 0;
        if (WrapDiv(target.int64, divisor, &quotient)) target.int64 = quotient;
      } else {
        SetReal(target, double(target.int64) / RightAsReal(source));
      }
      break;
    default:
      ReportOperandTypeError("/=", target, source);
      break;
  }
  return target;
}

ScriptValue& ModAssignValue(ScriptValue& target, const ScriptValue& source) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      if (source.Kind() == KIND_PTR)
        ReportOperandTypeError("%=", target, source);
      else
        target.real = RealRemainder(target.real, RightAsReal(source));
      break;
    case KIND_STRING: {
      double y = 0.0;
      const double parsed = TakeStringAsReal(target, &y, source);
      SetReal(target, RealRemainder(parsed, y));
      break;
    }
    case KIND_INT32:
      if (source.Kind() == KIND_PTR) {
        ReportOperandTypeError("%=", target, source);
      } else if (source.Kind() == KIND_INT64) {
        int64_t remainder = 0;
        if (WrapRem(int64_t(target.int32), source.int64, &remainder)) SetInt64(target, remainder);
      } else if (source.Kind() == KIND_INT32) {
        int32_t remainder = 0;
        if (WrapRem(target.int32, source.int32, &remainder)) target.int32 = remainder;
      } else {
        SetReal(target, RealRemainder(double(target.int32), RightAsReal(source)));
      }
      break;
    case KIND_INT64:
      if (source.Kind() == KIND_PTR) {
        ReportOperandTypeError("%=", target, source);
      } else if (source.Kind() == KIND_INT64 || source.Kind() == KIND_INT32) {
        const int64_t divisor = source.Kind() == KIND_INT64 ? source.int64 : int64_t(source.int32);
        int64_t remainder = 0;
        if (WrapRem(target.int64, divisor, &remainder)) target.int64 = remainder;
      } else {
        SetReal(target, RealRemainder(double(target.int64), RightAsReal(source)));
      }
      break;
    default:
      ReportOperandTypeError("%=", target, source);
      break;
  }
  return target;
}

// ---------------------------------------------------------------------------
// += with a plain right operand

ScriptValue& AddAssignRealSlow(ScriptValue& target, double x) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real += x;
      break;
    case KIND_STRING:
      ReportScriptError("%s", STRING_PLUS_NUMBER_ERROR);
      break;
    case KIND_INT32:
      SetReal(target, double(target.int32) + x);
      break;
    case KIND_INT64:
      SetReal(target, double(target.int64) + x);
      break;
    default:
      ReportOperandTypeError("+=", target, MakeRealValue(x));
      break;
  }
  return target;
}

ScriptValue& AddAssignInt32(ScriptValue& target, int32_t n) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real += n;
      break;
    case KIND_STRING:
      ReportScriptError("%s", STRING_PLUS_NUMBER_ERROR);
      break;
    case KIND_INT32:
      target.int32 = WrapAdd(target.int32, n);
      break;
    case KIND_INT64:
      target.int64 = WrapAdd(target.int64, int64_t(n));
      break;
    default:
      ReportOperandTypeError("+=", target, MakeRealValue(double(n)));
      break;
  }
  return target;
}

ScriptValue& AddAssignInt64(ScriptValue& target, int64_t n) {
  switch (target.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      target.real += double(n);
      break;
    case KIND_STRING:
      ReportScriptError("%s", STRING_PLUS_NUMBER_ERROR);
      break;
    case KIND_INT32:
      target.int32 = WrapAdd(target.int32, int32_t(n));
      break;
    case KIND_INT64:
      target.int64 = WrapAdd(target.int64, n);
      break;
    default:
      ReportOperandTypeError("+=", target, MakeInt64Value(n));
      break;
  }
  return target;
}

ScriptValue& AddAssignString(ScriptValue& target, const char* text) {
  if (target.Kind() == KIND_STRING) {
    ConcatIntoString(target, text);
    return target;
  }
  ScriptValue operand;
  SetValueString(operand, text);
  operand.flags = 0;
  if (ValueIsNumber(target))
    AddAssignValue(target, operand);
  else
    ReportOperandTypeError("+=", target, operand);
  FreeValue(operand);
  return target;
}

// ---------------------------------------------------------------------------
// Binary operators: the left operand is copied into a temporary, the compound
// operator applied, and the temporary handed to the result.

namespace {

template <ScriptValue& (*CompoundOperator)(ScriptValue&, const ScriptValue&)>
void ApplyToCopyOfLeft(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ScriptValue temporary;
  CopyConstructValue(&temporary, left);
  CompoundOperator(temporary, right);
  *result = temporary;
}

}  // namespace

void AddValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ApplyToCopyOfLeft<AddAssignValueSlow>(result, left, right);
}
void SubValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ApplyToCopyOfLeft<SubAssignValueSlow>(result, left, right);
}
void MulValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ApplyToCopyOfLeft<MulAssignValueSlow>(result, left, right);
}
void DivValuesSlow(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ApplyToCopyOfLeft<DivAssignValueSlow>(result, left, right);
}
void ModValues(ScriptValue* result, const ScriptValue& left, const ScriptValue& right) {
  ApplyToCopyOfLeft<ModAssignValue>(result, left, right);
}

void AddValueInt32(ScriptValue* result, const ScriptValue& left, int32_t right) {
  ScriptValue temporary;
  CopyConstructValue(&temporary, left);
  AddAssignInt32(temporary, right);
  *result = temporary;
}

void AddValueInt64(ScriptValue* result, const ScriptValue& left, int64_t right) {
  ScriptValue temporary;
  CopyConstructValue(&temporary, left);
  AddAssignInt64(temporary, right);
  *result = temporary;
}

// ---------------------------------------------------------------------------
// Support

void FreeTextBuffer(TextBuffer& buffer) {
  MEM_FREE(buffer.text);
  buffer = TextBuffer{};
}

void AppendValueText(TextBuffer& buffer, const ScriptValue& value) {
  if (value.Kind() == KIND_UNDEFINED) {
    ReportScriptError("unable to add undefined to a string");
    return;
  }
  char* text = ValueToAllocatedText(value);
  const int64_t length = int64_t(strlen(text));
  const int64_t need = length + 1;
  if (int64_t(buffer.capacity) - buffer.length - 1 < need) {
    int64_t capacity = (buffer.capacity > 0 ? int64_t(buffer.capacity) : need) * 3 / 2;
    if (capacity - buffer.length - 1 < need) capacity = (buffer.length + need) * 3 / 2;
    char* grown = static_cast<char*>(MEM_ALLOC(uint32_t(capacity), true));
    if (buffer.text) memcpy(grown, buffer.text, size_t(buffer.length));
    MEM_FREE(buffer.text);
    buffer.text = grown;
    buffer.capacity = int32_t(capacity);
  }
  memcpy(buffer.text + buffer.length, text, size_t(need));
  buffer.length += int32_t(length);
  MEM_FREE(text);
}

void ReportOperandTypeError(const char* op, const ScriptValue& lhs, const ScriptValue& rhs) {
  TextBuffer lhsText;
  TextBuffer rhsText;
  AppendValueText(lhsText, lhs);
  AppendValueText(rhsText, rhs);
  ReportScriptError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", op,
                    lhsText.text ? lhsText.text : "", int(lhs.Kind()),
                    rhsText.text ? rhsText.text : "", int(rhs.Kind()));
  FreeTextBuffer(lhsText);
  FreeTextBuffer(rhsText);
}

void RepeatStringValue(ScriptValue& target, const ScriptValue& text) {
  const int32_t count = ValueToInt32(target);
  const char* unit = GetValueString(text);
  const uint64_t unitLength = unit ? strlen(unit) : 0;
  const uint64_t total = count > 0 ? unitLength * uint64_t(count) : 0;
  if (total > MAX_REPEATED_TEXT) {
    ReportScriptError("unable to repeat a string %d times: the text would be too long", count);
    return;
  }
  SharedString* repeated = SharedString_CreateWithLength(int(total));
  for (uint64_t offset = 0; offset < total; offset += unitLength)
    memcpy(repeated->text + offset, unit, size_t(unitLength));
  repeated->text[total] = '\0';
  AssignValueSharedString(target, repeated);
}
