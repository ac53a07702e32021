#include "runtime/Function/Function_Maths.h"

#include <algorithm>
#include <cmath>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Array.h"
#include "runtime/Function/Function_Random.h"
#include "runtime/Function/Function_String.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

constexpr double PI_AS_DOUBLE = double(PI_SINGLE);
// The fractional part below which lengthdir results drop to their integer part.
constexpr float LENGTHDIR_SNAP = 1e-04f;

// Rounds to single precision and drops results too small to be anything but
// rounding noise.
double Snap(float x) { return std::fabs(x) < TRIG_SNAP ? 0.0 : double(x); }

float DegreesToRadians(float degrees) { return degrees * PI_SINGLE / 180.0f; }
float RadiansToDegrees(float radians) { return radians * 180.0f / PI_SINGLE; }

bool InUnitRange(float x) { return x >= -1.0f && x <= 1.0f; }  // false for NaN

// The integer part when the fractional part is rounding noise.
float DropNoiseFraction(float x) {
  float whole;
  const float fraction = std::modf(x, &whole);
  return std::fabs(fraction) < LENGTHDIR_SNAP ? whole : x;
}

double RoundTiesToEven(double x) {
  if (x == 0.0 || !std::isfinite(x)) return 0.0;
  if (x >= 9223372036854775808.0 || x < -9223372036854775808.0) return 0.0;
  return double(std::llrint(x));  // the default rounding mode: ties to even
}

// min and max: the result is a copy of the winning argument, whatever its
// kind; ties keep the earlier argument.
template <typename ReadNumber, typename ValueAt>
void SelectExtreme(ScriptValue& result, int count, bool wantMax, ValueAt valueAt, ReadNumber read) {
  if (count <= 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  CopyValue(result, valueAt(0));
  double best = read(0);
  for (int i = 1; i < count; ++i) {
    const double v = read(i);
    if (wantMax ? v > best : v < best) {
      CopyValue(result, valueAt(i));
      best = v;
    }
  }
}

void SelectExtremeArgument(ScriptValue& result, int argc, ScriptValue* args, bool wantMax) {
  SelectExtreme(
      result, argc, wantMax, [args](int i) -> const ScriptValue& { return args[i]; },
      [args](int i) { return KVGR(args, i); });
}

// Each value is read as the only argument of a one-value list, so a refusal
// names argument 1.
void SelectExtremeValue(ScriptValue& result, int count, ScriptValue** values, bool wantMax) {
  SelectExtreme(
      result, count, wantMax, [values](int i) -> const ScriptValue& { return *values[i]; },
      [values](int i) { return KVGR(values[i], 0); });
}

// Ascending order with NaNs last: a comparator that calls NaN equal to every
// number is not a strict order, and sorting with one may run off the array.
void SortReals(double* values, int count) {
  double* numbersEnd = std::partition(values, values + count, [](double x) { return !std::isnan(x); });
  std::sort(values, numbersEnd, [](double a, double b) { return CompareReals(&a, &b) < 0; });
}

void ReportMathsError(const char* text) { ReportRuntimeError(text, false); }

float Length2D(float x, float y) { return std::sqrt(x * x + y * y); }
float Length3D(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

// ----- direct forms ---------------------------------------------------------

double AbsReal(double x) { return std::fabs(x); }

double SignReal(double x) {
  if (x > 0.0) return 1.0;
  if (x == 0.0) return 0.0;
  return -1.0;  // negative numbers and NaN
}

double DegToRad(double x) { return x * PI_AS_DOUBLE / 180.0; }

double CosSnapped(double radians) {
  const double c = std::cos(radians);
  return std::fabs(c) < double(TRIG_SNAP) ? 0.0 : c;
}

float LengthDirX(float length, float direction) {
  return DropNoiseFraction(std::cos(DegreesToRadians(direction)) * length);
}

float LengthDirY(float length, float direction) {
  return DropNoiseFraction(-(std::sin(DegreesToRadians(direction)) * length));
}

// Degrees counter-clockwise from the positive x axis, with y pointing down
// the screen: (0, 0) to (1, 1) is 315.
float PointDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (dx == 0.0f) {
    if (dy > 0.0f) return 270.0f;
    if (dy < 0.0f) return 90.0f;
    return 0.0f;
  }
  const float a = RadiansToDegrees(std::atan2(dy, dx));
  return a > 0.0f ? 360.0f - a : -a;
}

void MaxValues(ScriptValue& result, int count, ScriptValue** values) {
  SelectExtremeValue(result, count, values, true);
}

void MinValues(ScriptValue& result, int count, ScriptValue** values) {
  SelectExtremeValue(result, count, values, false);
}

// ----- rounding, powers and logarithms --------------------------------------

void F_Abs(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, AbsReal(KVGR(args, 0)));
}

void F_Round(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, RoundTiesToEven(KVGR(args, 0)));
}

void F_Floor(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::floor(KVGR(args, 0)));
}

void F_Ceil(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::ceil(KVGR(args, 0)));
}

void F_Sign(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, SignReal(KVGR(args, 0)));
}

void F_Frac(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  double whole;
  AssignValueReal(result, std::modf(KVGR(args, 0), &whole));
}

void F_Sqrt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x = KVGR(args, 0);
  if (!(x >= 0.0)) {
    ReportMathsError("Cannot apply sqrt to negative number.");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, std::sqrt(x));
}

void F_Sqr(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x = KVGR(args, 0);
  AssignValueReal(result, x * x);
}

void F_Exp(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::exp(KVGR(args, 0)));
}

void F_Ln(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::log(KVGR(args, 0)));
}

void F_Log2(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::log(KVGR(args, 0)) / std::log(2.0));
}

void F_Log10(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::log10(KVGR(args, 0)));
}

void F_Power(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double base = KVGR(args, 0);
  const double exponent = KVGR(args, 1);
  AssignValueReal(result, std::pow(base, exponent));
}

void F_LogN(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double base = KVGR(args, 0);
  const double x = KVGR(args, 1);
  AssignValueReal(result, std::log(x) / std::log(base));
}

// ----- trigonometry ---------------------------------------------------------

void F_Sin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::sin(KVGF(args, 0))));
}

void F_Cos(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::cos(KVGF(args, 0))));
}

void F_Tan(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::tan(KVGF(args, 0))));
}

void F_ArcSin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0);
  if (!InUnitRange(x)) {
    ReportMathsError("Error in function arcsin().");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, Snap(std::asin(x)));
}

void F_ArcCos(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0);
  if (!InUnitRange(x)) {
    ReportMathsError("Error in function arccos().");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, Snap(std::acos(x)));
}

void F_ArcTan(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::atan(KVGF(args, 0))));
}

void F_ArcTan2(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float y = KVGF(args, 0);
  const float x = KVGF(args, 1);
  AssignValueReal(result, Snap(std::atan2(y, x)));
}

void F_DSin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::sin(DegreesToRadians(KVGF(args, 0)))));
}

void F_DCos(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::cos(DegreesToRadians(KVGF(args, 0)))));
}

void F_DTan(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(std::tan(DegreesToRadians(KVGF(args, 0)))));
}

void F_DArcSin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0);
  if (!InUnitRange(x)) {
    ReportMathsError("Error in function arcsin().");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, Snap(RadiansToDegrees(std::asin(x))));
}

void F_DArcCos(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0);
  if (!InUnitRange(x)) {
    ReportMathsError("Error in function arccos().");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, Snap(RadiansToDegrees(std::acos(x))));
}

void F_DArcTan(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Snap(RadiansToDegrees(std::atan(KVGF(args, 0)))));
}

void F_DArcTan2(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float y = KVGF(args, 0);
  const float x = KVGF(args, 1);
  AssignValueReal(result, Snap(RadiansToDegrees(std::atan2(y, x))));
}

void F_DegToRad(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, DegToRad(KVGR(args, 0)));
}

void F_RadToDeg(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, KVGR(args, 0) * 180.0 / PI_AS_DOUBLE);
}

// ----- statistics -----------------------------------------------------------

void F_Min(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  SelectExtremeArgument(result, argc, args, false);
}

void F_Max(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  SelectExtremeArgument(result, argc, args, true);
}

void F_Mean(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc <= 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  double sum = 0.0;
  for (int i = 0; i < argc; ++i) sum += KVGR(args, i);
  AssignValueReal(result, sum / argc);
}

// For an even count the upper of the two middle values.
void F_Median(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc <= 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  double* values = static_cast<double*>(MEM_ALLOC(uint32_t(argc) * sizeof(double), false));
  for (int i = 0; i < argc; ++i) values[i] = KVGR(args, i);
  SortReals(values, argc);
  const double median = values[argc / 2];
  MEM_FREE(values);
  AssignValueReal(result, median);
}

void F_Clamp(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x = KVGR(args, 0);
  const double low = KVGR(args, 1);
  const double high = KVGR(args, 2);
  const double raised = x > low ? x : low;
  AssignValueReal(result, high < raised ? high : raised);
}

void F_Lerp(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double a = KVGR(args, 0);
  const double b = KVGR(args, 1);
  const double t = KVGR(args, 2);
  AssignValueReal(result, a + (b - a) * t);
}

// ----- geometry -------------------------------------------------------------

void F_PointDistance(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float dx = KVGF(args, 2) - KVGF(args, 0);
  const float dy = KVGF(args, 3) - KVGF(args, 1);
  AssignValueReal(result, Length2D(dx, dy));
}

void F_PointDirection(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, PointDirection(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3)));
}

void F_LengthDirX(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, LengthDirX(KVGF(args, 0), KVGF(args, 1)));
}

void F_LengthDirY(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, LengthDirY(KVGF(args, 0), KVGF(args, 1)));
}

void F_PointDistance3D(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float dx = KVGF(args, 3) - KVGF(args, 0);
  const float dy = KVGF(args, 4) - KVGF(args, 1);
  const float dz = KVGF(args, 5) - KVGF(args, 2);
  AssignValueReal(result, Length3D(dx, dy, dz));
}

void F_DotProduct(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x1 = KVGR(args, 0), y1 = KVGR(args, 1);
  const double x2 = KVGR(args, 2), y2 = KVGR(args, 3);
  AssignValueReal(result, x1 * x2 + y1 * y2);
}

// A zero vector divides by zero and gives NaN, as IEEE arithmetic says.
void F_DotProductNormalised(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x1 = KVGF(args, 0), y1 = KVGF(args, 1);
  const float x2 = KVGF(args, 2), y2 = KVGF(args, 3);
  AssignValueReal(result, (x1 * x2 + y1 * y2) / (Length2D(x1, y1) * Length2D(x2, y2)));
}

void F_DotProduct3D(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x1 = KVGR(args, 0), y1 = KVGR(args, 1), z1 = KVGR(args, 2);
  const double x2 = KVGR(args, 3), y2 = KVGR(args, 4), z2 = KVGR(args, 5);
  AssignValueReal(result, x1 * x2 + y1 * y2 + z1 * z2);
}

void F_DotProduct3DNormalised(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x1 = KVGF(args, 0), y1 = KVGF(args, 1), z1 = KVGF(args, 2);
  const float x2 = KVGF(args, 3), y2 = KVGF(args, 4), z2 = KVGF(args, 5);
  const float dot = x1 * x2 + y1 * y2 + z1 * z2;
  AssignValueReal(result, dot / (Length3D(x1, y1, z1) * Length3D(x2, y2, z2)));
}

// ----- comparison epsilon and angles ----------------------------------------

// 0 stands for "as exact as possible", which is 1e-11; values outside [0, 1)
// are ignored. The result is left as the caller made it (undefined).
void F_MathSetEpsilon(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double x = KVGR(args, 0);
  if (x >= 0.0 && x < 1.0) ComparisonEpsilon = (x == 0.0) ? 1e-11 : x;
}

void F_MathGetEpsilon(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, ComparisonEpsilon);
}

// The signed difference a - b brought into [-180, 180).
void F_AngleDifference(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float a = KVGF(args, 0);
  const float b = KVGF(args, 1);
  float d = a - b;
  d = std::fmod(d, 360.0f);
  d = std::fmod(d + 540.0f, 360.0f) - 180.0f;
  AssignValueReal(result, d);
}

// ----- registration ---------------------------------------------------------

static void RegisterMathsCore() {
  AddBuiltinFunction("abs", F_Abs, 1, 0);
  AddBuiltinFunction("round", F_Round, 1, 0);
  AddBuiltinFunction("floor", F_Floor, 1, 0);
  AddBuiltinFunction("ceil", F_Ceil, 1, 0);
  AddBuiltinFunction("sign", F_Sign, 1, 0);
  AddBuiltinFunction("frac", F_Frac, 1, 0);
  AddBuiltinFunction("sqrt", F_Sqrt, 1, 0);
  AddBuiltinFunction("sqr", F_Sqr, 1, 0);
  AddBuiltinFunction("exp", F_Exp, 1, 0);
  AddBuiltinFunction("ln", F_Ln, 1, 0);
  AddBuiltinFunction("log2", F_Log2, 1, 0);
  AddBuiltinFunction("log10", F_Log10, 1, 0);
  AddBuiltinFunction("sin", F_Sin, 1, 0);
  AddBuiltinFunction("cos", F_Cos, 1, 0);
  AddBuiltinFunction("tan", F_Tan, 1, 0);
  AddBuiltinFunction("arcsin", F_ArcSin, 1, 0);
  AddBuiltinFunction("arccos", F_ArcCos, 1, 0);
  AddBuiltinFunction("arctan", F_ArcTan, 1, 0);
  AddBuiltinFunction("arctan2", F_ArcTan2, 2, 0);
  AddBuiltinFunction("dsin", F_DSin, 1, 0);
  AddBuiltinFunction("dcos", F_DCos, 1, 0);
  AddBuiltinFunction("dtan", F_DTan, 1, 0);
  AddBuiltinFunction("darcsin", F_DArcSin, 1, 0);
  AddBuiltinFunction("darccos", F_DArcCos, 1, 0);
  AddBuiltinFunction("darctan", F_DArcTan, 1, 0);
  AddBuiltinFunction("darctan2", F_DArcTan2, 2, 0);
  AddBuiltinFunction("degtorad", F_DegToRad, 1, 0);
  AddBuiltinFunction("radtodeg", F_RadToDeg, 1, 0);
  AddBuiltinFunction("power", F_Power, 2, 0);
  AddBuiltinFunction("logn", F_LogN, 2, 0);
  AddBuiltinFunction("min", F_Min, -1, 0);
  AddBuiltinFunction("max", F_Max, -1, 0);
  AddBuiltinFunction("min3", F_Min, 3, 0);
  AddBuiltinFunction("max3", F_Max, 3, 0);
  AddBuiltinFunction("mean", F_Mean, -1, 0);
  AddBuiltinFunction("median", F_Median, -1, 0);
}

static void RegisterInterpolation() {
  AddBuiltinFunction("clamp", F_Clamp, 3, 1);
  AddBuiltinFunction("lerp", F_Lerp, 3, 1);
}

static void RegisterGeometry() {
  AddBuiltinFunction("point_distance", F_PointDistance, 4, 0);
  AddBuiltinFunction("point_direction", F_PointDirection, 4, 0);
  AddBuiltinFunction("lengthdir_x", F_LengthDirX, 2, 0);
  AddBuiltinFunction("lengthdir_y", F_LengthDirY, 2, 0);
  AddBuiltinFunction("point_distance_3d", F_PointDistance3D, 6, 0);
  AddBuiltinFunction("dot_product", F_DotProduct, 4, 0);
  AddBuiltinFunction("dot_product_normalised", F_DotProductNormalised, 4, 0);
  AddBuiltinFunction("dot_product_normalized", F_DotProductNormalised, 4, 0);
  AddBuiltinFunction("dot_product_3d", F_DotProduct3D, 6, 0);
  AddBuiltinFunction("dot_product_3d_normalised", F_DotProduct3DNormalised, 6, 0);
  AddBuiltinFunction("dot_product_3d_normalized", F_DotProduct3DNormalised, 6, 0);
}

static void RegisterEpsilonAndAngles() {
  AddBuiltinFunction("math_set_epsilon", F_MathSetEpsilon, 1, 0);
  AddBuiltinFunction("math_get_epsilon", F_MathGetEpsilon, 0, 0);
  // Registered with 1 although it reads two arguments; the count is only
  // what the object runtime shows as the function's length.
  AddBuiltinFunction("angle_difference", F_AngleDifference, 1, 0);
}

void RegisterMathFunctions() {
  RegisterTypeTestFunctions();
  RegisterArrayFunctions();
  RegisterRandomFunctions();
  RegisterMathsCore();
  RegisterChooseFunction();
  RegisterInterpolation();
  RegisterConversionFunctions();
  RegisterStringFunctions();
  RegisterGeometry();
  RegisterEpsilonAndAngles();
}
