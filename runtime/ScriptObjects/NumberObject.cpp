// The Number constructor, its constants and Number.prototype.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/NumberText.h"

KVObjectBase* NumberPrototype = nullptr;

namespace {

constexpr uint32_t kMethodFlags = PROP_CONFIGURABLE | PROP_WRITABLE;

// The number a Number method works on, or a TypeError with `message`.
bool SelfNumber(CInstance* self, const char* message, double* number) {
  const ScriptValue* primitive = PrimitiveValueOf(self, "Number");
  if (primitive == nullptr || primitive->Kind() == KIND_UNSET) {
    JS_ThrowTypeError(message);
    return false;
  }
  *number = primitive->real;
  return true;
}

// A digit count argument: F_JS_ToInteger truncated to 32 bits.
int32_t DigitCount(const ScriptValue& value) {
  const double whole = F_JS_ToInteger(value);
  if (std::isnan(whole) || std::fabs(whole) > 2147483647.0) return whole < 0 ? INT32_MIN : INT32_MAX;
  return int32_t(whole);
}

void AssignNumberText(ScriptValue& result, double number) {
  char text[64];
  NumberToText(number, text);
  AssignValueString(result, text);
}

void NumberCall(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc == 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  if (ConvertToNumber(result, args[0]) == STATUS_FAILED) JS_ThrowTypeError("Could not convert to a number");
}

void NumberValueOf(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  double number = 0.0;
  if (SelfNumber(self, "NoMessage", &number)) AssignValueReal(result, number);
}

void NumberToLocaleString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  double number = 0.0;
  if (SelfNumber(self, "NoMessage", &number)) AssignNumberText(result, number);
}

void NumberToString(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  double number = 0.0;
  if (!SelfNumber(self, "Cannot use Number.prototype.toString on an object which is not of type Number.", &number)) {
    return;
  }
  if (argc != 1 || args[0].Kind() == KIND_UNDEFINED) {
    AssignNumberText(result, number);
    return;
  }
  const int32_t radix = DigitCount(args[0]);
  if (radix == 10) {
    AssignNumberText(result, number);
    return;
  }
  if (radix < 2 || radix > 36) {
    JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
    return;
  }
  if (std::isnan(number) || std::isinf(number)) {
    AssignNumberText(result, number);
    return;
  }
  char text[1280];
  char* out = text;
  if (number < 0) *out++ = '-';
  const double magnitude = std::fabs(number);
  const double whole = std::floor(magnitude);
  FormatIntegerRadix(whole, out, radix);  // at most 1025 digits and a terminator
  out += std::strlen(out);
  const double fraction = magnitude - whole;
  if (fraction > 0.0) {
    *out++ = '.';
    // Radixes that are not powers of two may never end: the digits stop at
    // the end of the buffer.
    FormatFractionRadix(fraction, out, radix, int(text + sizeof text - out));
  } else {
    *out = '\0';
  }
  AssignValueString(result, text);
}

void NumberToFixed(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  double number = 0.0;
  if (!SelfNumber(self, "NoMessage", &number)) return;
  const int32_t digits = argc > 0 ? DigitCount(args[0]) : 0;
  if (digits < 0 || digits > 20) {
    JS_ThrowRangeError("Number.prototype.toFixed fraction digits should be >= 1 and <= 20");
    return;
  }
  if (std::isnan(number) || std::fabs(number) >= 1e21) {
    AssignNumberText(result, number);
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%.*f", digits, number);
  AssignValueString(result, text);
}

void NumberToExponential(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  double number = 0.0;
  if (!SelfNumber(self, "NoMessage", &number)) return;
  const int32_t digits = (argc == 0 || args[0].Kind() == KIND_UNDEFINED) ? 5 : DigitCount(args[0]);
  if (digits < 0 || digits > 20) {
    JS_ThrowRangeError("Number.prototype.toExponential fraction digits should be >= 1 and <= 20");
    return;
  }
  if (std::isnan(number)) {
    AssignValueString(result, "NaN");
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%.*e", digits, number);
  AssignValueString(result, text);
}

void NumberToPrecision(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  double number = 0.0;
  if (!SelfNumber(self, "NoMessage", &number)) return;
  if (argc == 0 || args[0].Kind() == KIND_UNDEFINED) {
    AssignNumberText(result, number);
    return;
  }
  const int32_t precision = DigitCount(args[0]);
  if (precision < 1 || precision > 20) {
    JS_ThrowRangeError("Number.prototype.toPrecision fraction digits should be > 1 and <= 20");
    return;
  }
  if (std::isnan(number)) {
    AssignValueString(result, "NaN");
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%.*g", precision, number);
  const int32_t length = int32_t(std::strlen(text));
  if (precision > length && std::strchr(text, '.') == nullptr) {
    std::snprintf(text, sizeof text, "%.*f", precision - length, number);
  }
  AssignValueString(result, text);
}

}  // namespace

void NumberConstruct(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue number = MakeRealValue(0.0);
  if (argc > 0) ConvertToNumber(number, args[0]);
  ScriptValue value;
  KVObjectBase* object = NewObjectOfClass(value, "Number", NumberPrototype);
  object->AddReal("[[PrimitiveValue]]", number.real, 0);
  FreeValue(result);
  result = value;
}

void InitNumberObject() {
  NumberPrototype = NewStandardObject("Number", ObjectPrototype);
  const NativeMethodEntry methods[] = {
      {"toString", NumberToString, 0},   {"toLocaleString", NumberToLocaleString, 0},
      {"valueOf", NumberValueOf, 0},     {"toFixed", NumberToFixed, 1},
      {"toExponential", NumberToExponential, 1}, {"toPrecision", NumberToPrecision, 1},
  };
  AddNativeMethods(NumberPrototype, methods, kMethodFlags);
  NumberPrototype->AddReal("[[PrimitiveValue]]", 0.0, 0);
  CScriptRef* constructor = NewConstructor("Number", NumberCall, ConstructVia<NumberConstruct>, 0, NumberPrototype);
  constructor->prototype = ObjectPrototype;
  constructor->AddReal("MAX_VALUE", std::numeric_limits<double>::max(), 0);
  constructor->AddReal("MIN_VALUE", std::numeric_limits<double>::denorm_min(), 0);
  constructor->AddReal("NaN", ConversionNaN(), 0);
  constructor->AddReal("NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity(), 0);
  constructor->AddReal("POSITIVE_INFINITY", std::numeric_limits<double>::infinity(), 0);
}
