// The maths built-ins: rounding, trigonometry with its snap to 0, plane
// geometry in single precision, statistics, the comparison epsilon and the
// non-fatal range errors.
#include "runtime/Function/Function_Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
  const char* name;
  std::vector<double> args;
  double expected;
  double tolerance;  // 0: exact
};

std::string Describe(const NumberCase& c) {
  std::string text = std::string(c.name) + "(";
  for (size_t i = 0; i < c.args.size(); ++i) text += (i ? ", " : "") + std::to_string(c.args[i]);
  return text + ")";
}

CallResult CallWithNumbers(const char* name, const std::vector<double>& numbers) {
  switch (numbers.size()) {
    case 0: return CallBuiltin(name, {});
    case 1: return CallBuiltin(name, {numbers[0]});
    case 2: return CallBuiltin(name, {numbers[0], numbers[1]});
    case 3: return CallBuiltin(name, {numbers[0], numbers[1], numbers[2]});
    case 4: return CallBuiltin(name, {numbers[0], numbers[1], numbers[2], numbers[3]});
    case 5: return CallBuiltin(name, {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]});
    default:
      return CallBuiltin(name, {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
  }
}

void ExpectCases(const std::vector<NumberCase>& cases) {
  for (const NumberCase& c : cases) {
    const CallResult result = CallWithNumbers(c.name, c.args);
    EXPECT_EQ(result.Kind(), KIND_REAL) << Describe(c);
    if (c.tolerance == 0.0) {
      EXPECT_EQ(result.Real(), c.expected) << Describe(c);
    } else {
      EXPECT_NEAR(result.Real(), c.expected, c.tolerance) << Describe(c);
    }
  }
}

class MathsBuiltins : public ::testing::Test {
 protected:
  void TearDown() override { ComparisonEpsilon = DEFAULT_COMPARISON_EPSILON; }
};

TEST_F(MathsBuiltins, RoundingTiesToEvenAndSigns) {
  ExpectCases({
      {"round", {2.5}, 2, 0},     {"round", {3.5}, 4, 0},    {"round", {-2.5}, -2, 0},
      {"round", {0.5}, 0, 0},     {"round", {1.5}, 2, 0},    {"round", {-0.5}, 0, 0},
      {"round", {2.6}, 3, 0},     {"round", {1e20}, 0, 0},   {"round", {-1e20}, 0, 0},
      {"round", {kNaN}, 0, 0},    {"round", {INFINITY}, 0, 0},
      {"floor", {-1.5}, -2, 0},   {"ceil", {-1.5}, -1, 0},   {"abs", {-3.25}, 3.25, 0},
      {"sign", {-0.0}, 0, 0},     {"sign", {-2}, -1, 0},     {"sign", {5}, 1, 0},
      {"sign", {kNaN}, -1, 0},    {"frac", {-2.75}, -0.75, 0}, {"frac", {3.5}, 0.5, 0},
  });
}

TEST_F(MathsBuiltins, PowersAndLogarithms) {
  ExpectCases({
      {"sqrt", {16}, 4, 0},        {"sqr", {-3}, 9, 0},          {"exp", {0}, 1, 0},
      {"ln", {1}, 0, 0},           {"log2", {8}, 3, 1e-12},      {"log10", {1000}, 3, 1e-12},
      {"power", {2, 10}, 1024, 0}, {"logn", {2, 8}, 3, 1e-12},   {"logn", {10, 0.001}, -3, 1e-12},
  });
  EXPECT_TRUE(std::isinf(CallBuiltin("logn", {1, 5}).Real()));  // ln(5) / 0: IEEE
}

TEST_F(MathsBuiltins, TrigonometrySnapsNoiseToZero) {
  const double pi = 3.141592653589793;
  ExpectCases({
      {"sin", {pi}, 0, 0},           {"cos", {pi / 2}, 0, 0},       {"sin", {pi / 2}, 1, 0},
      {"tan", {0.5}, 0.546302, 1e-6}, {"arctan", {1}, pi / 4, 1e-6}, {"arctan2", {1, -1}, 3 * pi / 4, 1e-6},
      {"arcsin", {1}, pi / 2, 1e-6},  {"arccos", {1}, 0, 0},
      {"dsin", {180}, 0, 0},         {"dcos", {90}, 0, 0},          {"dsin", {90}, 1, 0},
      {"dcos", {0}, 1, 0},           {"dtan", {45}, 1, 1e-6},       {"dtan", {180}, 0, 0},
      {"darcsin", {1}, 90, 0},       {"darccos", {0}, 90, 0},       {"darccos", {1}, 0, 0},
      {"darctan", {1}, 45, 0},       {"darctan2", {1, 1}, 45, 0},   {"darctan2", {-1, 0}, -90, 0},
  });
  // sin of a number of single precision, widened: not the double sin.
  EXPECT_EQ(CallBuiltin("sin", {0.1}).Real(), double(std::sin(0.1f)));
}

TEST_F(MathsBuiltins, DegreesUseTheSinglePrecisionPi) {
  ExpectCases({
      {"degtorad", {180}, 3.1415927410125732, 0},
      {"radtodeg", {3.1415927410125732}, 180, 0},
      {"degtorad", {90}, 3.1415927410125732 / 2, 0},
  });
}

TEST_F(MathsBuiltins, OutOfDomainReportsAndGivesZero) {
  struct Case {
    const char* name;
    double x;
    const char* message;
  };
  const Case cases[] = {
      {"sqrt", -1, "Cannot apply sqrt to negative number."},
      {"sqrt", kNaN, "Cannot apply sqrt to negative number."},
      {"arcsin", 1.5, "Error in function arcsin()."},
      {"arcsin", kNaN, "Error in function arcsin()."},
      {"arccos", -2, "Error in function arccos()."},
      {"darcsin", 2, "Error in function arcsin()."},
      {"darccos", -1.01, "Error in function arccos()."},
  };
  for (const Case& c : cases) {
    ScriptErrorCapture capture;
    const CallResult result = CallBuiltin(c.name, {c.x});
    EXPECT_EQ(result.Real(), 0.0) << c.name;
    EXPECT_EQ(capture.Message(), c.message) << c.name;
    // Not fatal: the game may go on after Ignore.
    EXPECT_FALSE(ErrorAborting) << c.name;
  }
}

TEST_F(MathsBuiltins, PlaneGeometry) {
  ExpectCases({
      {"point_direction", {0, 0, 1, 1}, 315, 0},   {"point_direction", {0, 0, 0, -5}, 90, 0},
      {"point_direction", {0, 0, -1, 0}, 180, 0},  {"point_direction", {0, 0, 0, 1}, 270, 0},
      {"point_direction", {3, 3, 3, 3}, 0, 0},     {"point_direction", {0, 0, 1, -1}, 45, 0},
      {"point_direction", {0, 0, 1, 0}, 0, 0},
      {"lengthdir_x", {1, 90}, 0, 0},              {"lengthdir_y", {10, 90}, -10, 0},
      {"lengthdir_x", {10, 180}, -10, 0},          {"lengthdir_y", {10, 270}, 10, 0},
      {"lengthdir_x", {2, 60}, 1, 1e-6},              {"lengthdir_x", {10, 45}, 7.0710678, 1e-6},
      {"point_distance", {0, 0, 3, 4}, 5, 0},      {"point_distance_3d", {0, 0, 0, 2, 3, 6}, 7, 0},
      {"angle_difference", {10, 350}, 20, 0},      {"angle_difference", {350, 10}, -20, 0},
      {"angle_difference", {0, 180}, -180, 0},     {"angle_difference", {180, 0}, -180, 0},
      {"angle_difference", {720, 0}, 0, 0},        {"angle_difference", {-90, 90}, -180, 0},
      {"angle_difference", {45.5, 0}, 45.5, 0},
  });
  // The integer part of a result whose fraction is noise is a negative zero
  // for a tiny negative cosine.
  EXPECT_TRUE(std::signbit(CallBuiltin("lengthdir_x", {1, 90}).Real()));
}

TEST_F(MathsBuiltins, DotProducts) {
  ExpectCases({
      {"dot_product", {1, 2, 3, 4}, 11, 0},
      {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32, 0},
      {"dot_product_normalised", {1, 0, 0, 1}, 0, 0},
      {"dot_product_normalized", {2, 0, 3, 0}, 1, 0},
      {"dot_product_normalised", {1, 1, -1, -1}, -1, 1e-6},
      {"dot_product_3d_normalised", {0, 0, 2, 0, 0, 5}, 1, 0},
      {"dot_product_3d_normalized", {1, 0, 0, 0, 3, 0}, 0, 0},
  });
  EXPECT_TRUE(std::isnan(CallBuiltin("dot_product_normalised", {0, 0, 1, 1}).Real()));
}

TEST_F(MathsBuiltins, StatisticsAndInterpolation) {
  ExpectCases({
      {"min", {3, 1, 2}, 1, 0},       {"max", {3, 1, 2}, 3, 0},     {"min3", {3, -1, 2}, -1, 0},
      {"max3", {3, 7, 2}, 7, 0},      {"min", {}, 0, 0},            {"max", {}, 0, 0},
      {"mean", {1, 2, 3, 4}, 2.5, 0}, {"mean", {}, 0, 0},
      {"median", {3, 1, 2, 4}, 3, 0}, {"median", {5}, 5, 0},        {"median", {9, 1, 5}, 5, 0},
      {"median", {}, 0, 0},           {"median", {kNaN, 1, 2}, 2, 0},  // NaN sorts last
      {"clamp", {5, 0, 3}, 3, 0},     {"clamp", {-1, 0, 3}, 0, 0},  {"clamp", {2, 0, 3}, 2, 0},
      {"lerp", {10, 20, 0.25}, 12.5, 0}, {"lerp", {10, 20, 2}, 30, 0},
  });
  EXPECT_TRUE(std::isnan(CallBuiltin("median", {2, kNaN, kNaN, kNaN, 1}).Real()));
}

TEST_F(MathsBuiltins, MinAndMaxReturnTheWinningArgumentItself) {
  // Ties keep the earlier argument: the real 5, not the int64 5.
  const CallResult tie = CallBuiltin("max", {2, 5, MakeInt64Value(5)});
  EXPECT_EQ(tie.Kind(), KIND_REAL);
  EXPECT_EQ(tie.Real(), 5.0);
  EXPECT_EQ(CallBuiltin("min", {MakeInt64Value(-4), 3}).Kind(), KIND_INT64);

  // A numeric text is read as a number but stays a text.
  const CallResult text = CallBuiltin("max", {"10", 2});
  EXPECT_EQ(text.Kind(), KIND_STRING);
  EXPECT_EQ(text.Text(), "10");

  ScriptErrorCapture capture;
  const CallResult refused = CallBuiltin("max", {1, "a"});
  EXPECT_EQ(refused.Real(), 1.0);
  EXPECT_EQ(capture.Message(), "max argument 2 incorrect type (string) expecting a Number (KVGR)");
}

TEST_F(MathsBuiltins, DirectFormsMatchTheBuiltins) {
  EXPECT_EQ(AbsReal(-2), 2);
  EXPECT_EQ(SignReal(kNaN), -1);
  EXPECT_EQ(SignReal(-0.0), 0);
  EXPECT_EQ(DegToRad(180), 3.1415927410125732);
  EXPECT_EQ(CosSnapped(3.141592653589793 / 2), 0.0);
  EXPECT_EQ(CosSnapped(0), 1.0);
  EXPECT_EQ(LengthDirY(10, 90), -10.0f);
  EXPECT_EQ(LengthDirX(3, 0), 3.0f);
  EXPECT_EQ(PointDirection(0, 0, 1, 1), 315.0f);

  ScriptValue a = MakeRealValue(2), b = MakeRealValue(9), c = MakeRealValue(-4);
  ScriptValue* values[] = {&a, &b, &c};
  CallResult result;
  MaxValues(result.value(), 3, values);
  EXPECT_EQ(result.Real(), 9.0);
  MinValues(result.value(), 3, values);
  EXPECT_EQ(result.Real(), -4.0);
  MinValues(result.value(), 0, values);
  EXPECT_EQ(result.Real(), 0.0);

  // Each value is read as the only argument of a list: a refusal names
  // argument 1, whichever value it was.
  ScriptValue undefined = MakeUndefinedValue();
  ScriptValue* withUndefined[] = {&a, &undefined};
  ScriptErrorCapture capture;
  CurrentBuiltinName = "max";
  MaxValues(result.value(), 2, withUndefined);
  EXPECT_EQ(capture.Message(), "max argument 1 incorrect type (undefined) expecting a Number (KVGR)");
  EXPECT_EQ(result.Real(), 2.0);
}

TEST_F(MathsBuiltins, ComparisonEpsilon) {
  struct Case {
    double set;
    double expected;
  };
  const Case cases[] = {{0.5, 0.5}, {0, 1e-11}, {2, 1e-11}, {1, 1e-11}, {-0.1, 1e-11}, {kNaN, 1e-11}, {0.001, 0.001}};
  for (const Case& c : cases) {
    const CallResult set = CallBuiltin("math_set_epsilon", {c.set});
    EXPECT_EQ(set.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("math_get_epsilon", {}).Real(), c.expected) << c.set;
  }
}

TEST_F(MathsBuiltins, RegisteredCountsAndSharedHandlers) {
  EnsureBuiltinsRegistered();
  struct Case {
    const char* name;
    int argc;
  };
  const Case cases[] = {{"abs", 1},  {"min", -1},  {"min3", 3}, {"median", -1}, {"clamp", 3},
                        {"lerp", 3}, {"angle_difference", 1}, {"math_get_epsilon", 0},
                        {"point_distance_3d", 6}, {"arctan2", 2}};
  for (const Case& c : cases) {
    int index = -1;
    ASSERT_TRUE(FindFunctionIndex(c.name, &index)) << c.name;
    EXPECT_EQ(BuiltinFunctionAt(index).argc, c.argc) << c.name;
  }
  int minIndex = -1, min3Index = -1, normalisedS = -1, normalisedZ = -1;
  FindFunctionIndex("min", &minIndex);
  FindFunctionIndex("min3", &min3Index);
  FindFunctionIndex("dot_product_normalised", &normalisedS);
  FindFunctionIndex("dot_product_normalized", &normalisedZ);
  EXPECT_EQ(BuiltinFunctionAt(minIndex).handler, BuiltinFunctionAt(min3Index).handler);
  EXPECT_EQ(BuiltinFunctionAt(normalisedS).handler, BuiltinFunctionAt(normalisedZ).handler);
}

// The families register in one fixed order: type tests, arrays, random,
// maths, choose, clamp and lerp, conversions, strings, geometry, epsilon.
TEST_F(MathsBuiltins, FamiliesRegisterInTheirFixedOrder) {
  EnsureBuiltinsRegistered();
  const char* order[] = {"is_bool", "typeof", "array_length_1d", "array_copy", "random", "randomise",
                         "abs",     "median", "choose",          "clamp",      "lerp",   "real",
                         "string",  "ptr",    "string_format",   "string_hash_to_newline",
                         "point_distance", "dot_product_3d_normalized", "math_set_epsilon",
                         "angle_difference"};
  int previous = -1;
  for (const char* name : order) {
    int index = -1;
    ASSERT_TRUE(FindFunctionIndex(name, &index)) << name;
    EXPECT_GT(index, previous) << name;
    previous = index;
  }
}

}  // namespace
