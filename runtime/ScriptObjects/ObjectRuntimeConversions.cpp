#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

double ConversionNaN() { return std::bit_cast<double>(CONVERSION_NAN_BITS); }

bool IsPrimitiveValue(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_STRING:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_NULL:
    case KIND_BOOL:
      return true;
    default:
      return false;
  }
}

bool JS_ToBoolean(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
      return value.real != 0.0 && !std::isnan(value.real);
    case KIND_INT32:
      return value.int32 != 0;
    case KIND_INT64:
      return value.int64 != 0;
    case KIND_STRING: {
      const char* text = GetValueString(value);
      return text != nullptr && text[0] != '\0';
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
      return false;
    case KIND_BOOL:
      return value.real != 0.0;  // a NaN payload counts as true
    case KIND_OBJECT:
      return true;
    default:
      ReportScriptError("unhandled type (%d) for JS_ToBoolean", int(value.Kind()));
      return false;
  }
}

bool JS_IsCallable(const ScriptValue& value) {
  if (value.Kind() == KIND_OBJECT) return value.object != nullptr && value.object->objectKind == OBJECT_KIND_METHOD;
  if (IsPrimitiveValue(value) || value.Kind() == KIND_UNSET) return false;
  ReportScriptError("unhandled type for JS_IsCallable %d", int(value.Kind()));
  return false;
}

// ---------------------------------------------------------------------------
// Primitives

namespace {

bool HintAsksForNumber(KVObjectBase* object, uint32_t hint) {
  if (hint == KIND_REAL || hint == KIND_INT32 || hint == KIND_INT64) return true;
  if (hint == KIND_STRING) return false;
  return object->className == nullptr || std::strcmp(object->className, "Date") != 0;
}

// Any numeric kind as a double; false for other kinds.
bool NumericValue(const ScriptValue& value, double* number) {
  switch (value.Kind()) {
    case KIND_REAL:
      *number = value.real;
      return true;
    case KIND_INT32:
      *number = double(value.int32);
      return true;
    case KIND_INT64:
      *number = double(value.int64);
      return true;
    default:
      return false;
  }
}

}  // namespace

int F_JS_ToPrimitive(ScriptValue& out, const ScriptValue& value, uint32_t hint) {
  if (IsPrimitiveValue(value)) {
    CopyValue(out, value);
    return STATUS_NORMAL;
  }
  if (value.Kind() == KIND_OBJECT) {
    // A null object has no methods to ask.
    return value.object != nullptr ? JS_Object_DefaultValue(value.object, out, hint) : STATUS_FAILED;
  }
  ReportScriptError("unhandled type for F_JS_ToPrimitive (%d)", int(value.Kind()));
  return STATUS_FAILED;
}

int JS_Object_DefaultValue(KVObjectBase* object, ScriptValue& out, uint32_t hint) {
  const char* order[2] = {"valueOf", "toString"};
  if (!HintAsksForNumber(object, hint)) std::swap(order[0], order[1]);
  for (const char* name : order) {
    ScriptValue method;
    GetPropertyValueCopy(object, method, name);
    if (!JS_IsCallable(method)) {
      FreeValue(method);
      continue;
    }
    ScriptValue result = MakeUndefinedValue();
    const int status = CallScriptRef(object, result, static_cast<CScriptRef*>(method.object), 0, nullptr);
    if (status == STATUS_EXCEPTION) {
      FreeValue(result);
      return STATUS_EXCEPTION;
    }
    if (IsPrimitiveValue(result)) {
      FreeValue(out);
      out = result;
      return STATUS_NORMAL;
    }
    FreeValue(result);
  }
  return STATUS_FAILED;
}

// ---------------------------------------------------------------------------
// Numbers

int ConvertToNumber(ScriptValue& out, const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      AssignValueReal(out, value.real);
      return STATUS_NORMAL;
    case KIND_INT32:
      AssignValueReal(out, double(value.int32));
      return STATUS_NORMAL;
    case KIND_INT64:
      AssignValueReal(out, double(value.int64));
      return STATUS_NORMAL;
    case KIND_NULL:
      AssignValueReal(out, 0.0);
      return STATUS_NORMAL;
    case KIND_UNDEFINED:
      AssignValueReal(out, ConversionNaN());
      return STATUS_NORMAL;
    case KIND_STRING: {
      const double number = TextToNumber(GetValueString(value));
      AssignValueReal(out, number);
      return STATUS_NORMAL;
    }
    case KIND_OBJECT: {
      ScriptValue primitive = MakeUndefinedValue();
      const int status = F_JS_ToPrimitive(primitive, value, KIND_REAL);
      if (status == STATUS_NORMAL) ConvertToNumber(out, primitive);
      FreeValue(primitive);
      return status;
    }
    default:
      return STATUS_NORMAL;
  }
}

double F_JS_ToInteger(const ScriptValue& value) {
  ScriptValue number = MakeRealValue(0.0);
  ConvertToNumber(number, value);
  const double n = number.real;
  if (std::isnan(n)) return 0.0;
  if (std::isinf(n) || n == 0.0) return n;
  return std::trunc(n);
}

namespace {

// The number's value modulo 2^32 as an unsigned, or false for NaN,
// infinities and zeros (which give 0).
bool Modulo32(double n, uint32_t* bits) {
  if (std::isnan(n) || std::isinf(n) || n == 0.0) return false;
  const double whole = std::trunc(n);
  // Magnitudes of 2^63 and more give 0: their low 32 bits are zero anyway
  // for every double that large.
  if (std::fabs(whole) >= 9223372036854775808.0) return false;
  *bits = uint32_t(uint64_t(int64_t(whole)));
  return true;
}

int ToModulo32(ScriptValue& out, const ScriptValue& value, bool asSigned) {
  ScriptValue number = MakeRealValue(0.0);
  const int status = ConvertToNumber(number, value);
  if (status != STATUS_NORMAL) {
    FreeValue(number);
    return status;
  }
  uint32_t bits = 0;
  double result = 0.0;
  if (Modulo32(number.real, &bits)) result = asSigned ? double(int32_t(bits)) : double(bits);
  AssignValueReal(out, result);
  return STATUS_NORMAL;
}

}  // namespace

int F_JS_ToInt32(ScriptValue& out, const ScriptValue& value) { return ToModulo32(out, value, true); }
int F_JS_ToUint32(ScriptValue& out, const ScriptValue& value) { return ToModulo32(out, value, false); }

// ---------------------------------------------------------------------------
// Texts

void NumberToText(double number, char* buffer) {
  if (std::isnan(number)) {
    std::strcpy(buffer, "NaN");
    return;
  }
  if (std::isinf(number)) {
    std::strcpy(buffer, number > 0 ? "Infinity" : "-Infinity");
    return;
  }
  if (number == 0.0) {
    std::strcpy(buffer, "0");
    return;
  }
  // Shortest round-trip digits d1..dn and exponent k (number = 0.d1..dn x 10^k).
  char scientific[40];
  auto [end, error] = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(number),
                                    std::chars_format::scientific);
  *end = '\0';
  char digits[24];
  int n = 0;
  const char* cursor = scientific;
  for (; *cursor != 'e'; ++cursor) {
    if (*cursor != '.') digits[n++] = *cursor;
  }
  digits[n] = '\0';
  const int k = std::atoi(cursor + 1) + 1;

  char* out = buffer;
  if (number < 0) *out++ = '-';
  if (k < -5 || k > n + 20) {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, size_t(n - 1));
      out += n - 1;
    }
    std::sprintf(out, "e%c%d", k - 1 < 0 ? '-' : '+', std::abs(k - 1));
    return;
  }
  if (k > 0) {
    for (int i = 0; i < std::max(n, k); ++i) {
      if (i == k) *out++ = '.';
      *out++ = i < n ? digits[i] : '0';
    }
    *out = '\0';
    return;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = 0; i < -k; ++i) *out++ = '0';
  std::memcpy(out, digits, size_t(n) + 1);
}

int F_JS_ToString(ScriptValue& out, const ScriptValue& value) {
  InitValueUnset(out);
  double number = 0.0;
  if (NumericValue(value, &number)) {
    char text[64];
    NumberToText(number, text);
    SetValueString(out, text);
    return STATUS_NORMAL;
  }
  switch (value.Kind()) {
    case KIND_STRING:
      AddRefSharedString(value.string);
      out.string = value.string;
      out.kind = KIND_STRING;
      return STATUS_NORMAL;
    case KIND_UNDEFINED:
      SetValueString(out, "undefined");
      return STATUS_NORMAL;
    case KIND_NULL:
      SetValueString(out, "null");
      return STATUS_NORMAL;
    case KIND_BOOL:
      SetValueString(out, value.real != 0.0 ? "true" : "false");
      return STATUS_NORMAL;
    case KIND_OBJECT: {
      ScriptValue primitive = MakeUndefinedValue();
      const int status = F_JS_ToPrimitive(primitive, value, KIND_STRING);
      if (status == STATUS_NORMAL) F_JS_ToString(out, primitive);
      FreeValue(primitive);
      return status;
    }
    default:
      SetValueString(out, "[[unknown]]");
      return STATUS_NORMAL;
  }
}

int ToStringValue(ScriptValue& out, const ScriptValue& value) {
  const int status = F_JS_ToString(out, value);
  if (status != STATUS_NORMAL) out = MakeUndefinedValue();
  return status;
}

// ---------------------------------------------------------------------------
// Objects

namespace {

// Wraps a primitive in its object through the type's constructor; false
// for kinds that have none.
bool WrapPrimitive(ScriptValue& out, const ScriptValue& value) {
  ScriptValue argument = value;
  ScriptValue wrapped = MakeUndefinedValue();
  double number = 0.0;
  if (NumericValue(value, &number)) {
    argument = MakeRealValue(number);
    NumberConstruct(wrapped, nullptr, nullptr, 1, &argument);
  } else if (value.Kind() == KIND_STRING) {
    StringConstruct(wrapped, nullptr, nullptr, 1, &argument);
  } else if (value.Kind() == KIND_BOOL) {
    BooleanConstructor(wrapped, nullptr, nullptr, 1, &argument);
  } else {
    return false;
  }
  FreeValue(out);
  out = wrapped;
  return true;
}

}  // namespace

int F_JS_ToObject(ScriptValue& out, const ScriptValue& value) {
  if (value.Kind() == KIND_OBJECT) {
    CopyValue(out, value);
    return STATUS_NORMAL;
  }
  if (value.Kind() == KIND_UNDEFINED || value.Kind() == KIND_NULL) return STATUS_FAILED;
  if (WrapPrimitive(out, value)) return STATUS_NORMAL;
  ReportScriptError("unhandled type (%d) for F_JS_ToObject", int(value.Kind()));
  return STATUS_FAILED;
}

int ToObjectOrWrap(ScriptValue& out, const ScriptValue& value) {
  if (value.Kind() == KIND_OBJECT) {
    CopyValue(out, value);
    return STATUS_NORMAL;
  }
  if (value.Kind() == KIND_UNDEFINED || value.Kind() == KIND_NULL) return STATUS_FAILED;
  if (WrapPrimitive(out, value)) return STATUS_NORMAL;
  ReportScriptError("Calling ToObject on an unhandled type %d", int(value.kind));
  return STATUS_NORMAL;
}

int ToObjectNoWrap(ScriptValue& out, const ScriptValue& value) {
  double number = 0.0;
  if (value.Kind() == KIND_OBJECT) {
    out = value;
    return STATUS_NORMAL;
  }
  if (NumericValue(value, &number)) {
    DebugConsole->Output("should be converting this to a Boolean or Number but they don't exist yet\n");
  } else if (value.Kind() == KIND_STRING) {
    DebugConsole->Output("should be converting this to a String but they don't exist yet\n");
  } else if (value.Kind() != KIND_UNDEFINED && value.Kind() != KIND_NULL) {
    ReportScriptError("unhandled type for F_JS_ToObject");
  }
  return STATUS_FAILED;
}
