// The maths built-ins: rounding, powers and logarithms, trigonometry in
// radians and degrees, plane geometry, dot products, interpolation, the
// statistics built-ins and the comparison epsilon.
//
// Built-ins read with KVGF compute in single precision, as they always have,
// so that games see the same angles and distances; their results are floats
// widened to doubles.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

// Pi as the single-precision constant that every degree conversion uses, also
// where the arithmetic is in doubles.
constexpr float PI_SINGLE = 3.1415927f;
// Trigonometric results below this magnitude snap to 0, so that sin(pi) and
// dcos(90) are exactly 0.
constexpr float TRIG_SNAP = 1e-05f;

#define MATHS_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

MATHS_BUILTIN(F_Abs);
MATHS_BUILTIN(F_Round);
MATHS_BUILTIN(F_Floor);
MATHS_BUILTIN(F_Ceil);
MATHS_BUILTIN(F_Sign);
MATHS_BUILTIN(F_Frac);
MATHS_BUILTIN(F_Sqrt);
MATHS_BUILTIN(F_Sqr);
MATHS_BUILTIN(F_Exp);
MATHS_BUILTIN(F_Ln);
MATHS_BUILTIN(F_Log2);
MATHS_BUILTIN(F_Log10);
MATHS_BUILTIN(F_Sin);
MATHS_BUILTIN(F_Cos);
MATHS_BUILTIN(F_Tan);
MATHS_BUILTIN(F_ArcSin);
MATHS_BUILTIN(F_ArcCos);
MATHS_BUILTIN(F_ArcTan);
MATHS_BUILTIN(F_ArcTan2);
MATHS_BUILTIN(F_DSin);
MATHS_BUILTIN(F_DCos);
MATHS_BUILTIN(F_DTan);
MATHS_BUILTIN(F_DArcSin);
MATHS_BUILTIN(F_DArcCos);
MATHS_BUILTIN(F_DArcTan);
MATHS_BUILTIN(F_DArcTan2);
MATHS_BUILTIN(F_DegToRad);
MATHS_BUILTIN(F_RadToDeg);
MATHS_BUILTIN(F_Power);
MATHS_BUILTIN(F_LogN);
MATHS_BUILTIN(F_Min);
MATHS_BUILTIN(F_Max);
MATHS_BUILTIN(F_Mean);
MATHS_BUILTIN(F_Median);
MATHS_BUILTIN(F_Clamp);
MATHS_BUILTIN(F_Lerp);
MATHS_BUILTIN(F_PointDistance);
MATHS_BUILTIN(F_PointDirection);
MATHS_BUILTIN(F_LengthDirX);
MATHS_BUILTIN(F_LengthDirY);
MATHS_BUILTIN(F_PointDistance3D);
MATHS_BUILTIN(F_DotProduct);
MATHS_BUILTIN(F_DotProductNormalised);
MATHS_BUILTIN(F_DotProduct3D);
MATHS_BUILTIN(F_DotProduct3DNormalised);
MATHS_BUILTIN(F_MathSetEpsilon);
MATHS_BUILTIN(F_MathGetEpsilon);
MATHS_BUILTIN(F_AngleDifference);

#undef MATHS_BUILTIN

// Direct forms that compiled code calls without the built-in call.
double AbsReal(double x);
double SignReal(double x);
double DegToRad(double x);
double CosSnapped(double radians);
float LengthDirX(float length, float direction);
float LengthDirY(float length, float direction);
float PointDirection(float x1, float y1, float x2, float y2);
void MaxValues(ScriptValue& result, int count, ScriptValue** values);
void MinValues(ScriptValue& result, int count, ScriptValue** values);

// Registers the maths, string, array, type-test and random families in their
// fixed order (the order fixes the built-in indices of a build).
void RegisterMathFunctions();
