// The array built-ins, the type tests and the conversion built-ins: shapes,
// in-place writes through shared records, the exact refusal and out-of-range
// messages, copies within one array, and the probing type tests.
#include "runtime/Function/Function_Array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The numbers of row 0 (or another row) of an array value.
std::vector<double> Row(const ScriptValue& array, int row = 0) {
  std::vector<double> numbers;
  for (int i = 0; i < ArrayRowLength(array, row); ++i) numbers.push_back(array.array->rows[row].elements[i].real);
  return numbers;
}

ScriptValue ArrayWithoutRecord() {
  ScriptValue value = MakeUndefinedValue();
  value.kind = KIND_ARRAY;
  return value;
}

TEST(ArrayBuiltins, CreateGivesOneRowOfCopies) {
  const CallResult zeros = CallBuiltin("array_create", {3});
  ASSERT_EQ(zeros.Kind(), KIND_ARRAY);
  EXPECT_EQ(ArrayRowCount(zeros.value()), 1);
  EXPECT_EQ(Row(zeros.value()), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(zeros.value().array->rows[0].elements[1].kind, uint32_t(KIND_REAL));

  const CallResult texts = CallBuiltin("array_create", {2, "x"});
  const ScriptValue* elements = texts.value().array->rows[0].elements;
  EXPECT_STREQ(GetValueString(elements[0]), "x");
  EXPECT_EQ(elements[0].string, elements[1].string);  // one shared record

  CallResult inner = MakeNumberArray({7});
  const CallResult nested = CallBuiltin("array_create", {2, inner.value()});
  EXPECT_EQ(nested.value().array->rows[0].elements[0].array, inner.value().array);
  EXPECT_EQ(nested.value().array->rows[0].elements[1].array, inner.value().array);

  for (int n : {0, -4}) {
    const CallResult empty = CallBuiltin("array_create", {n});
    EXPECT_EQ(empty.Kind(), KIND_ARRAY);
    ASSERT_NE(empty.value().array, nullptr);
    EXPECT_EQ(ArrayRowCount(empty.value()), 0);
  }
}

TEST(ArrayBuiltins, Measures) {
  CallResult a = MakeNumberArray({1, 2, 3});
  struct Case {
    const char* name;
    std::vector<Arg> args;
    double expected;
  };
  const std::vector<Case> cases = {
      {"array_length_1d", {a.value()}, 3},      {"array_length_1d", {5}, 0},
      {"array_length_1d", {ArrayWithoutRecord()}, 0},
      {"array_length_2d", {a.value(), 0}, 3},   {"array_length_2d", {a.value(), 1}, 0},
      {"array_length_2d", {a.value(), -1}, 0},  {"array_length_2d", {"a", 0}, 0},
      {"array_height_2d", {a.value()}, 1},      {"array_height_2d", {a.value(), 1}, 0},
      {"array_height_2d", {5}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CallBuiltin(c.name, c.args).Real(), c.expected) << c.name;
}

TEST(ArrayBuiltins, ReadsAndWritesInPlace) {
  CallResult a = MakeNumberArray({1, 2, 3});
  ScriptValue b;
  CopyConstructValue(&b, a.value());  // b = a

  EXPECT_EQ(CallBuiltin("array_get", {a.value(), 1}).Real(), 2.0);
  EXPECT_EQ(CallBuiltin("array_set", {a.value(), 0, 5}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(Row(b)[0], 5.0);  // the built-in wrote the shared record

  EXPECT_EQ(CallBuiltin("array_set_post", {a.value(), 0, 9}).Real(), 5.0);
  EXPECT_EQ(CallBuiltin("array_set_pre", {a.value(), 1, 8}).Real(), 8.0);
  EXPECT_EQ(Row(a.value()), (std::vector<double>{9, 8, 3}));

  CallBuiltin("array_set", {a.value(), 10, 1});
  EXPECT_EQ(Row(a.value()), (std::vector<double>{9, 8, 3, 0, 0, 0, 0, 0, 0, 0, 1}));

  // The 2-D forms combine row and column; writing [2, 5] adds two rows.
  CallBuiltin("array_set_2D", {a.value(), 2, 5, 7});
  EXPECT_EQ(ArrayRowCount(a.value()), 3);
  EXPECT_EQ(ArrayRowLength(a.value(), 1), 0);
  EXPECT_EQ(CallBuiltin("array_get_2D", {a.value(), 2, 5}).Real(), 7.0);
  EXPECT_EQ(CallBuiltin("array_set_2D_pre", {a.value(), 2, 0, 4}).Real(), 4.0);
  EXPECT_EQ(CallBuiltin("array_set_2D_post", {a.value(), 2, 0, 6}).Real(), 4.0);
  EXPECT_EQ(Row(a.value(), 2), (std::vector<double>{6, 0, 0, 0, 0, 7}));

  // An index below 32000 addresses row 0; 64001 is row 2, column 1.
  EXPECT_EQ(CallBuiltin("array_get", {a.value(), 64001}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("array_get", {a.value(), 64005}).Real(), 7.0);

  ScriptValue value = MakeRealValue(3);
  ArraySet(&b, 11, &value);
  EXPECT_EQ(Row(a.value()).size(), 12u);
  FreeValue(b);
}

TEST(ArrayBuiltins, RefusalsNameTheBuiltinAndTheProblem) {
  CallResult a = MakeNumberArray({1});
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"array_get", {5, 0}, "array_get :: argument 0 is not an array"},
      {"array_get", {a.value()}, "array_get :: takes 2 arguments"},
      {"array_get", {5}, "array_get :: argument 0 is not an array"},  // wrong count, kind decides
      {"array_get", {}, "array_get :: takes 2 arguments"},
      {"array_get", {ArrayWithoutRecord(), 0}, "array_get :: takes 2 arguments"},
      {"array_set", {"s", 0, 1}, "array_set :: argument 0 is not an array"},
      {"array_set_pre", {a.value(), 0}, "array_set :: takes 3 arguments"},
      {"array_set_post", {a.value(), 0, 1, 2}, "array_set :: takes 3 arguments"},
      {"array_get_2D", {a.value(), 0}, "array_get_2D :: takes 3 arguments"},
      {"array_get_2D", {"s", 0, 0}, "array_get_2D :: argument 0 is not an array"},
      {"array_set_2D", {a.value(), 0, 0}, "array_set_2d :: takes 4 arguments"},
      {"array_set_2D_post", {1, 0, 0, 0}, "array_set_2d :: argument 0 is not an array"},
      {"array_equals", {a.value()}, "array_equals :: takes 2 arguments"},
      {"array_equals", {1, a.value()}, "array_equals :: argument 0 is not an array"},
      {"array_equals", {a.value(), "x"}, "array_equals :: argument 1 is not an array"},
      {"array_copy", {a.value(), 0, a.value(), 0}, "array_copy :: takes 5 arguments"},
      {"array_copy", {1, 0, a.value(), 0, 1}, "array_copy :: argument 0 is not an array"},
      {"array_copy", {a.value(), 0, 1, 0, 1}, "array_copy :: argument 2 is not an array"},
  };
  for (const Case& c : cases) {
    ScriptErrorCapture capture;
    CallBuiltin(c.name, c.args);
    EXPECT_EQ(capture.Message(), c.message) << c.name;
  }

  ScriptErrorCapture capture;
  ScriptValue number = MakeRealValue(1), value = MakeRealValue(2);
  ArraySet(&number, 0, &value);
  EXPECT_EQ(capture.Message(), "array_set :: argument 0 is not an array");
}

TEST(ArrayBuiltins, OutOfRangeMessagesCarryTheFailedAccess) {
  struct Case {
    const char* name;
    std::vector<double> indices;  // index, or row and column
    const char* message;
  };
  const std::vector<Case> cases = {
      {"array_get", {5}, "array_get :: Index [0,5] out of range [1,3]"},
      {"array_get", {32000}, "array_get :: Index [1,0] out of range [1,-1]"},
      {"array_set", {-1}, "array_set :: variable Index [0,-1] out of range [1,3]"},
      {"array_set_pre", {-32000}, "array_set_pre :: variable Index [-1,0] out of range [1,-1]"},
      {"array_set_post", {7}, "array_set_post :: variable Index [0,7] out of range [1,3]"},
      {"array_get_2D", {0, 4}, "array_get_2d :: variable Index [0,4] out of range [1,3]"},
      {"array_set_2D", {-1, 0}, "array_set_post :: variable Index [-1,0] out of range [1,-1]"},
      {"array_set_2D_pre", {0, -2}, "array_set_2d_pre :: variable Index [0,-2] out of range [1,3]"},
      {"array_set_2D_post", {0, 5}, "array_set_2d_post :: variable Index [0,5] out of range [1,3]"},
  };
  for (const Case& c : cases) {
    CallResult a = MakeNumberArray({1, 2, 3});
    std::vector<Arg> args = {a.value()};
    for (double index : c.indices) args.emplace_back(index);
    const bool write = std::string(c.name).find("set") != std::string::npos;
    if (write) args.emplace_back(9);
    ScriptErrorCapture capture;
    const CallResult result = CallBuiltin(c.name, args);
    EXPECT_EQ(capture.Message(), c.message) << c.name;
    if (!write) {
      EXPECT_EQ(result.Kind(), KIND_REAL) << c.name;
      EXPECT_EQ(result.Real(), 0.0) << c.name;
    }
  }

  // A _post write past the end reports the failed read and then writes.
  CallResult a = MakeNumberArray({1, 2, 3});
  ScriptErrorCapture capture;
  CallBuiltin("array_set_post", {a.value(), 7, 9});
  EXPECT_EQ(Row(a.value()), (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 9}));
}

// A failure recorded by an earlier access that nobody reported does not
// surface in the next built-in.
TEST(ArrayBuiltins, StaleIndexErrorIsNotReportedAgain) {
  CallResult a = MakeNumberArray({1, 2, 3});
  ArrayIndexError = {true, 0, 99, 1, 3};
  ScriptErrorCapture capture;
  EXPECT_EQ(CallBuiltin("array_get", {a.value(), 2}).Real(), 3.0);
  EXPECT_FALSE(capture.Raised());
}

TEST(ArrayBuiltins, EqualsComparesRowsAndElements) {
  CallResult a = MakeNumberArray({1, 2});
  CallResult close = MakeNumberArray({1, 2.000001});
  CallResult longer = MakeNumberArray({1, 2, 3});
  CallResult inner1 = MakeNumberArray({1}), inner2 = MakeNumberArray({1});
  CallResult outer1, outer2, outerShared;
  WriteVariableSlot(outer1.value(), inner1.value(), 0);
  WriteVariableSlot(outer2.value(), inner2.value(), 0);
  WriteVariableSlot(outerShared.value(), inner1.value(), 0);
  CallResult twoRows = MakeNumberArray({1, 2});
  CallResult empty = MakeNumberArray({});
  const ScriptValue withoutRecord = ArrayWithoutRecord();
  CallBuiltin("array_set_2D", {twoRows.value(), 1, 0, 5});

  struct Case {
    const ScriptValue& x;
    const ScriptValue& y;
    bool equal;
  };
  const Case cases[] = {
      {a.value(), close.value(), true},          {a.value(), longer.value(), false},
      {outer1.value(), outer2.value(), false},   // distinct inner arrays
      {outer1.value(), outerShared.value(), true},  // the same inner array
      {a.value(), twoRows.value(), false},       {withoutRecord, empty.value(), true},
  };
  for (const Case& c : cases) {
    const CallResult result = CallBuiltin("array_equals", {c.x, c.y});
    EXPECT_EQ(result.Kind(), KIND_BOOL);
    EXPECT_EQ(result.Real(), c.equal ? 1.0 : 0.0);
  }
}

TEST(ArrayBuiltins, CopySkipsMissingElementsAndHandlesOverlap) {
  CallResult d = MakeNumberArray({7, 7, 7});
  CallResult s = MakeNumberArray({1, 2});
  CallBuiltin("array_copy", {d.value(), 0, s.value(), 0, 3});
  EXPECT_EQ(Row(d.value()), (std::vector<double>{1, 2, 7}));

  CallBuiltin("array_copy", {d.value(), 4, s.value(), -1, 2});  // s[-1] does not exist
  EXPECT_EQ(Row(d.value()), (std::vector<double>{1, 2, 7, 0, 0, 1}));

  // Within one array every element is read before it is overwritten, in
  // either direction.
  CallResult left = MakeNumberArray({1, 2, 3, 4});
  CallBuiltin("array_copy", {left.value(), 0, left.value(), 1, 3});
  EXPECT_EQ(Row(left.value()), (std::vector<double>{2, 3, 4, 4}));
  CallResult right = MakeNumberArray({1, 2, 3, 4});
  CallBuiltin("array_copy", {right.value(), 1, right.value(), 0, 3});
  EXPECT_EQ(Row(right.value()), (std::vector<double>{1, 1, 2, 3}));

  // A huge length is held to the elements the source can have.
  CallResult big = MakeNumberArray({5});
  CallBuiltin("array_copy", {big.value(), 1, s.value(), 0, 2147483647});
  EXPECT_EQ(Row(big.value()), (std::vector<double>{5, 1, 2}));
}

TEST(TypeTests, EachTestLooksAtTheWholeKindWord) {
  CallResult array = MakeNumberArray({1});
  ScriptValue highBits = MakeRealValue(1);
  highBits.kind |= 0x01000000;  // not a plain KIND_REAL word
  const Arg values[] = {1.5,
                        "s",
                        array.value(),
                        MakeUndefinedValue(),
                        MakeBoolValue(true),
                        MakeInt32Value(3),
                        MakeInt64Value(4),
                        MakePointerValue(nullptr),
                        highBits};
  const char* tests[] = {"is_real", "is_string", "is_array", "is_undefined", "is_bool", "is_int32", "is_int64",
                         "is_ptr",  nullptr};
  const char* names[] = {"number", "string", "array", "undefined", "bool", "int32", "int64", "ptr", "number"};
  for (size_t v = 0; v < std::size(values); ++v) {
    for (size_t t = 0; tests[t]; ++t) {
      EXPECT_EQ(CallBuiltin(tests[t], {values[v]}).Real(), v == t ? 1.0 : 0.0) << tests[t] << " of value " << v;
    }
    EXPECT_EQ(CallBuiltin("typeof", {values[v]}).Text(), names[v]) << v;
  }
  ScriptValue vec3 = MakeUndefinedValue();
  vec3.kind = KIND_VEC3;
  EXPECT_EQ(CallBuiltin("is_vec3", {vec3}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("is_vec4", {vec3}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("is_matrix", {vec3}).Real(), 0.0);
}

TEST(TypeTests, NaNAndInfinityProbesRaiseNoError) {
  struct Case {
    Arg value;
    double nan;
    double infinity;
  };
  const Case cases[] = {{kNaN, 1, 0}, {kInfinity, 0, 1}, {-kInfinity, 0, 1}, {5, 0, 0},
                        {"abc", 0, 0}, {MakeUndefinedValue(), 0, 0}, {"1e999", 0, 1}};
  for (const Case& c : cases) {
    ScriptErrorCapture capture;
    EXPECT_EQ(CallBuiltin("is_nan", {c.value}).Real(), c.nan);
    EXPECT_EQ(CallBuiltin("is_infinity", {c.value}).Real(), c.infinity);
    EXPECT_FALSE(capture.Raised());
    EXPECT_FALSE(ScriptErrorPending);
    EXPECT_FALSE(ErrorsSuppressed);
  }
  // Inside an outer probe the outer flags come back unchanged.
  ErrorSuppressionScope outer;
  ScriptErrorPending = true;
  CallBuiltin("is_nan", {"abc"});
  EXPECT_TRUE(ScriptErrorPending);
  EXPECT_TRUE(ErrorsSuppressed);
}

TEST(ConversionBuiltins, ConvertToTheNamedKind) {
  const CallResult real = CallBuiltin("real", {"3.5"});
  EXPECT_EQ(real.Kind(), KIND_REAL);
  EXPECT_EQ(real.Real(), 3.5);
  EXPECT_EQ(CallBuiltin("real", {MakeBoolValue(true)}).Kind(), KIND_REAL);
  EXPECT_EQ(CallBuiltin("real", {MakeInt64Value(-9)}).Real(), -9.0);

  const CallResult truth = CallBuiltin("bool", {0.7});
  EXPECT_EQ(truth.Kind(), KIND_BOOL);
  EXPECT_EQ(truth.Real(), 1.0);
  EXPECT_EQ(CallBuiltin("bool", {"false"}).Real(), 0.0);

  const CallResult whole = CallBuiltin("int64", {2.9});
  EXPECT_EQ(whole.Kind(), KIND_INT64);
  EXPECT_EQ(whole.value().int64, 2);

  const CallResult pointer = CallBuiltin("ptr", {255});
  EXPECT_EQ(pointer.Kind(), KIND_PTR);
  EXPECT_EQ(pointer.value().pointer, reinterpret_cast<void*>(255));
  EXPECT_EQ(pointer.value().flags, 0u);  // never owns what it points to
  EXPECT_EQ(CallBuiltin("ptr", {"ff"}).value().pointer, reinterpret_cast<void*>(255));
}

}  // namespace
