// The Math object: constants and numeric functions of the object runtime.
#include <cfenv>
#include <cmath>
#include <limits>

#include "runtime/Base/Random.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"

namespace {

// Converts argument i into result and reads it; false after a TypeError or
// an exception.
bool NumberArgument(ScriptValue& result, ScriptValue* args, int32_t i, double* number) {
  const int status = ConvertToNumber(result, args[i]);
  if (status == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
  if (status != STATUS_NORMAL) return false;
  *number = result.real;
  return true;
}

template <double (*Function)(double)>
void UnaryMath(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  double x = 0.0;
  if (argc < 1) {
    AssignValueReal(result, ConversionNaN());
    return;
  }
  if (!NumberArgument(result, args, 0, &x)) return;
  AssignValueReal(result, Function(x));
}

double Abs(double x) { return std::fabs(x); }
double Round(double x) {
  if (std::isnan(x) || std::isinf(x)) return 0.0;
  const double nearest = std::nearbyint(x);  // ties to even in the default rounding mode
  if (nearest < -2147483648.0 || nearest > 2147483647.0) return 0.0;
  return nearest == 0.0 ? 0.0 : nearest;
}

void MathAtan2(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  double y = 0.0;
  double x = 0.0;
  if (argc < 2) {
    AssignValueReal(result, ConversionNaN());
    return;
  }
  if (!NumberArgument(result, args, 0, &y) || !NumberArgument(result, args, 1, &x)) return;
  AssignValueReal(result, std::atan2(y, x));
}

void Extreme(ScriptValue& result, int32_t argc, ScriptValue* args, bool largest) {
  double running = largest ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  for (int32_t i = 0; i < argc; ++i) {
    double x = 0.0;
    if (!NumberArgument(result, args, i, &x)) return;
    if (std::isnan(running)) continue;
    if (std::isnan(x)) running = ConversionNaN();
    else running = largest ? std::max(running, x) : std::min(running, x);
  }
  AssignValueReal(result, running);
}

void MathMax(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  Extreme(result, argc, args, true);
}
void MathMin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  Extreme(result, argc, args, false);
}

// Integer and odd tests on the 32-bit truncation of the exponent.
bool IsInt32Integer(double y) {
  if (!(std::fabs(y) < 2147483648.0)) return false;
  return double(int32_t(y)) == y;
}
bool IsOddInteger(double y) { return IsInt32Integer(y) && (int32_t(y) & 1) != 0; }

double Power(double x, double y) {
  const double infinity = std::numeric_limits<double>::infinity();
  if (std::isnan(y)) return ConversionNaN();
  if (y == 0.0) return 1.0;
  if (std::isnan(x)) return ConversionNaN();
  if (std::isinf(y)) {
    const double magnitude = std::fabs(x);
    if (magnitude == 1.0) return ConversionNaN();
    if (magnitude > 1.0) return y > 0 ? infinity : 0.0;
    return y > 0 ? 0.0 : infinity;
  }
  if (std::isinf(x)) {
    if (x > 0) return y > 0 ? infinity : 0.0;
    if (y > 0) return IsOddInteger(y) ? -infinity : infinity;
    return IsOddInteger(y) ? -0.0 : 0.0;
  }
  if (x == 0.0) {
    if (!std::signbit(x)) return y < 0 ? infinity : 0.0;
    if (y < 0) return IsOddInteger(y) ? -infinity : infinity;
    return IsOddInteger(y) ? -0.0 : 0.0;
  }
  if (x < 0 && !IsInt32Integer(y)) return ConversionNaN();
  return std::pow(x, y);
}

void MathPow(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  double y = 0.0;
  double x = 0.0;
  if (argc < 2) {
    AssignValueReal(result, ConversionNaN());
    return;
  }
  if (!NumberArgument(result, args, 1, &y) || !NumberArgument(result, args, 0, &x)) return;
  AssignValueReal(result, Power(x, y));
}

void MathRandom(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, RandomFraction(32767.0));
}

double Acos(double x) { return std::acos(x); }
double Asin(double x) { return std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Ceil(double x) { return std::ceil(x); }
double Cos(double x) { return std::cos(x); }
double Exp(double x) { return std::exp(x); }
double Floor(double x) { return std::floor(x); }
double Log(double x) { return std::log(x); }
double Sin(double x) { return std::sin(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Tan(double x) { return std::tan(x); }

}  // namespace

void InitMathObject() {
  KVObjectBase* math = NewStandardObject("Math", ObjectPrototype);
  const struct {
    const char* name;
    double value;
  } constants[] = {{"E", 2.718281828459045},       {"LN10", 2.302585092994046},   {"LN2", 0.6931471805599453},
                   {"LOG2E", 1.4426950408889634},  {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
                   {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951}};
  for (const auto& constant : constants) math->AddReal(constant.name, constant.value, 0);
  const NativeMethodEntry functions[] = {
      {"abs", UnaryMath<Abs>, 0},     {"acos", UnaryMath<Acos>, 0},   {"asin", UnaryMath<Asin>, 0},
      {"atan", UnaryMath<Atan>, 0},   {"atan2", MathAtan2, 0},        {"ceil", UnaryMath<Ceil>, 0},
      {"cos", UnaryMath<Cos>, 0},     {"exp", UnaryMath<Exp>, 0},     {"floor", UnaryMath<Floor>, 0},
      {"log", UnaryMath<Log>, 0},     {"max", MathMax, 0},            {"min", MathMin, 0},
      {"pow", MathPow, 0},            {"random", MathRandom, 0},      {"round", UnaryMath<Round>, 0},
      {"sin", UnaryMath<Sin>, 0},     {"sqrt", UnaryMath<Sqrt>, 0},   {"tan", UnaryMath<Tan>, 0},
  };
  AddNativeMethods(math, functions, 0);
  AddGlobalMember("Math", MakeObjectValue(math));
}
