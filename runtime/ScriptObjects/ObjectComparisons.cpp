#include "runtime/ScriptObjects/ObjectComparisons.h"

#include <cmath>
#include <cstring>

#include "runtime/Base/Utf8.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Support/Error.h"

namespace {

bool IsNumberGroup(uint32_t kind) {
  return kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

const char* TextOf(const ScriptValue& value) {
  const char* text = GetValueString(value);
  return text != nullptr ? text : "";
}

bool SameKindEquals(const ScriptValue& x, const ScriptValue& y) {
  switch (x.Kind()) {
    case KIND_UNDEFINED:
    case KIND_NULL:
      return true;
    case KIND_REAL:
    case KIND_BOOL:
      return x.real == y.real;  // NaN equals nothing
    case KIND_STRING:
      return std::strcmp(TextOf(x), TextOf(y)) == 0;
    case KIND_OBJECT:
      return x.object == y.object;
    default:
      return false;
  }
}

bool IsNullish(const ScriptValue& v) { return v.Kind() == KIND_UNDEFINED || v.Kind() == KIND_NULL; }
bool IsStringOrReal(const ScriptValue& v) { return v.Kind() == KIND_STRING || v.Kind() == KIND_REAL; }

// Compares a converted pair; a failed conversion throws `message`.
int EqualsConverted(ScriptValue& result, const ScriptValue& x, const ScriptValue& y, bool convertLeft, bool toNumber,
                    const char* message) {
  const ScriptValue& source = convertLeft ? x : y;
  ScriptValue converted = MakeUndefinedValue();
  int status = toNumber ? ConvertToNumber(converted, source) : F_JS_ToPrimitive(converted, source, KIND_REAL);
  if (status == STATUS_FAILED && convertLeft && !toNumber) {
    status = F_JS_ToPrimitive(converted, source, KIND_REAL);
  }
  if (status == STATUS_FAILED) {
    FreeValue(converted);
    JS_ThrowTypeError(message);
    return STATUS_FAILED;
  }
  if (status == STATUS_EXCEPTION) {
    FreeValue(converted);
    return status;
  }
  status = convertLeft ? AbstractEquals(result, converted, y) : AbstractEquals(result, x, converted);
  FreeValue(converted);
  return status;
}

// Whether x's text sorts before y's, by UTF-8 code points.
bool TextLess(const char* x, const char* y) {
  const size_t xLength = std::strlen(x);
  const size_t yLength = std::strlen(y);
  if (std::strncmp(x, y, yLength) == 0) return false;  // y is a prefix of x
  if (std::strncmp(x, y, xLength) == 0) return true;   // x is a prefix of y
  for (;;) {
    const uint32_t a = ReadUtf8Char(&x);
    const uint32_t b = ReadUtf8Char(&y);
    if (a != b) return a < b;
    if (a == 0) break;
  }
  ReportScriptError("I don't think we should get here...");
  return true;
}

}  // namespace

bool TypeDiffers(uint32_t a, uint32_t b) {
  if (a == b) return false;
  if (a > 13) return true;
  return !(IsNumberGroup(a) && IsNumberGroup(b));
}

bool StrictEquals(const ScriptValue& x, const ScriptValue& y) {
  if (TypeDiffers(x.Kind(), y.Kind())) return false;
  // Only a number may meet a value of another kind here (a real and an
  // integer, say); every other kind passed the check with its own kind.
  if (x.Kind() == KIND_REAL || x.Kind() == KIND_BOOL) {
    const double other = ValueToReal(y);
    return !std::isnan(x.real) && !std::isnan(other) && x.real == other;
  }
  return SameKindEquals(x, y);
}

int AbstractEquals(ScriptValue& result, const ScriptValue& x, const ScriptValue& y) {
  if (x.Kind() == y.Kind()) {
    result.real = SameKindEquals(x, y) ? 1.0 : 0.0;
    return STATUS_NORMAL;
  }
  result.real = 0.0;
  if (IsNullish(x) && IsNullish(y)) {
    result.real = 1.0;
    return STATUS_NORMAL;
  }
  if (x.Kind() == KIND_REAL && y.Kind() == KIND_STRING) {
    return EqualsConverted(result, x, y, false, true, "Failed to convert right-hand-side of == to a number.");
  }
  if (x.Kind() == KIND_STRING && y.Kind() == KIND_REAL) {
    return EqualsConverted(result, x, y, true, true, "Failed to convert left-hand-side of == to a number.");
  }
  if (x.Kind() == KIND_BOOL) {
    return EqualsConverted(result, x, y, true, true, "Failed to convert left-hand-side of == to a number.");
  }
  if (y.Kind() == KIND_BOOL) {
    return EqualsConverted(result, x, y, false, true, "Failed to convert right-hand-side of == to a number.");
  }
  if (IsStringOrReal(x) && y.Kind() == KIND_OBJECT) {
    return EqualsConverted(result, x, y, false, false, "Failed to convert right-hand-side of == to a primitive.");
  }
  if (x.Kind() == KIND_OBJECT && IsStringOrReal(y)) {
    return EqualsConverted(result, x, y, true, false, "Failed to convert left-hand-side of == to a primitive.");
  }
  return STATUS_NORMAL;
}

int RelationalCompare(ScriptValue& result, const ScriptValue& x, const ScriptValue& y, bool leftFirst) {
  AssignValueReal(result, 0.0);
  ScriptValue px = MakeUndefinedValue();
  ScriptValue py = MakeUndefinedValue();
  int status = leftFirst ? F_JS_ToPrimitive(px, x, KIND_REAL) : F_JS_ToPrimitive(py, y, KIND_REAL);
  if (status == STATUS_NORMAL) status = leftFirst ? F_JS_ToPrimitive(py, y, KIND_REAL) : F_JS_ToPrimitive(px, x, KIND_REAL);
  if (status != STATUS_NORMAL) {
    FreeValue(px);
    FreeValue(py);
    if (status == STATUS_FAILED) JS_ThrowTypeError("Comparison failed to convert left argument to primitive value.");
    return status;
  }
  if (px.Kind() == KIND_STRING && py.Kind() == KIND_STRING) {
    result.real = TextLess(TextOf(px), TextOf(py)) ? 1.0 : 0.0;
  } else {
    ScriptValue nx = MakeRealValue(0.0);
    ScriptValue ny = MakeRealValue(0.0);
    ConvertToNumber(nx, px);
    ConvertToNumber(ny, py);
    const double a = nx.real;
    const double b = ny.real;
    if (std::isnan(a) || std::isnan(b)) {
      result = MakeUndefinedValue();
    } else {
      result.real = a < b ? 1.0 : 0.0;  // the infinities and signed zeros order as IEEE does
    }
  }
  FreeValue(px);
  FreeValue(py);
  return STATUS_NORMAL;
}
