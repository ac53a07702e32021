#include "runtime/Base/ValueOperators.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

// A value described by kind and payload, so that cases fit in a table.
struct Operand {
  uint32_t kind;
  double real;
  int64_t integer;
  const char* text;
};
Operand R(double x) { return {KIND_REAL, x, 0, nullptr}; }
Operand B(double x) { return {KIND_BOOL, x, 0, nullptr}; }
Operand I32(int32_t x) { return {KIND_INT32, 0, x, nullptr}; }
Operand I64(int64_t x) { return {KIND_INT64, 0, x, nullptr}; }
Operand S(const char* text) { return {KIND_STRING, 0, 0, text}; }
Operand U() { return {KIND_UNDEFINED, 0, 0, nullptr}; }
Operand P() { return {KIND_PTR, 0, 0, nullptr}; }

ScriptValue Make(const Operand& operand) {
  switch (operand.kind) {
    case KIND_REAL: return MakeRealValue(operand.real);
    case KIND_BOOL: {
      ScriptValue value = MakeBoolValue(true);
      value.real = operand.real;
      return value;
    }
    case KIND_INT32: return MakeInt32Value(int32_t(operand.integer));
    case KIND_INT64: return MakeInt64Value(operand.integer);
    case KIND_PTR: return MakePointerValue(nullptr);
    case KIND_STRING: {
      ScriptValue value = MakeUndefinedValue();
      AssignValueString(value, operand.text);
      return value;
    }
    default: return MakeUndefinedValue();
  }
}

std::string Describe(const ScriptValue& value) {
  char* text = ValueToAllocatedText(value);
  std::string described = std::string(ValueKindName(value)) + " " + text;
  MEM_FREE(text);
  return described;
}

void ExpectValue(const ScriptValue& actual, const Operand& expected, const std::string& label) {
  ASSERT_EQ(actual.Kind(), expected.kind) << label << " gave " << Describe(actual);
  switch (expected.kind) {
    case KIND_REAL:
    case KIND_BOOL:
      if (std::isnan(expected.real))
        EXPECT_TRUE(std::isnan(actual.real)) << label;
      else
        EXPECT_DOUBLE_EQ(actual.real, expected.real) << label;
      break;
    case KIND_INT32: EXPECT_EQ(actual.int32, int32_t(expected.integer)) << label; break;
    case KIND_INT64: EXPECT_EQ(actual.int64, expected.integer) << label; break;
    case KIND_STRING: EXPECT_STREQ(GetValueString(actual), expected.text) << label; break;
    default: break;
  }
}

using CompoundOperator = ScriptValue& (*)(ScriptValue&, const ScriptValue&);
struct NamedOperator {
  const char* name;
  CompoundOperator apply;
};
const NamedOperator ADD{"+=", AddAssignValue};
const NamedOperator SUB{"-=", SubAssignValue};
const NamedOperator MUL{"*=", MulAssignValue};
const NamedOperator DIV{"/=", DivAssignValue};
const NamedOperator MOD{"%=", ModAssignValue};

struct OperatorCase {
  Operand target;
  NamedOperator op;
  Operand source;
  Operand result;
  const char* error;  // the first script error raised, or null
};

const double NaN = std::nan("");
constexpr int64_t kLow32Plus8 = (int64_t(1) << 32) + 8;

const OperatorCase kOperatorCases[] = {
    // Kind promotion of +=.
    {R(1), ADD, S("2"), R(3), nullptr},
    {S("2"), ADD, R(1), S("2"), "unable to add a number to string"},
    {S("ab"), ADD, S("cd"), S("abcd"), nullptr},
    {I32(7), ADD, R(0.5), R(7.5), nullptr},
    {I32(INT32_MAX), ADD, I32(1), I32(INT32_MIN), nullptr},
    {I32(7), ADD, I64(kLow32Plus8), I32(15), nullptr},
    {I32(7), ADD, S("5"), I32(12), nullptr},
    {I64(INT64_MAX), ADD, I32(1), I64(INT64_MIN), nullptr},
    {I64(5), ADD, R(0.5), R(5.5), nullptr},
    {B(1), ADD, R(1), B(2), nullptr},
    {R(1), ADD, S("abc"), R(1), "unable to convert string \"abc\" to number"},
    {U(), ADD, R(1), U(), "unable to add undefined to a string"},
    // -=
    {S("5"), SUB, R(2), R(3), nullptr},
    {I32(INT32_MIN), SUB, I32(1), I32(INT32_MAX), nullptr},
    {I64(1), SUB, R(0.5), R(0.5), nullptr},
    {P(), SUB, R(1), P(), "invalid type for -= lhs=(nil) (type=3), rhs=1 (type=0)"},
    // *= and string repetition
    {R(3), MUL, S("ab"), S("ababab"), nullptr},
    {I32(3), MUL, S("ab"), S("ababab"), nullptr},
    {R(-1), MUL, S("ab"), S(""), nullptr},
    {S("a"), MUL, R(2), S("a"), "invalid type for *= lhs=a (type=1), rhs=2 (type=0)"},
    {I32(-3), MUL, I64(2), I64(-6), nullptr},
    {I32(65536), MUL, I32(65536), I32(0), nullptr},
    {I32(3), MUL, R(0.5), R(1.5), nullptr},
    {I64(3), MUL, I32(-2), I64(-6), nullptr},
    {I64(3), MUL, B(1), R(3), nullptr},
    // /=
    {R(1), DIV, R(4), R(0.25), nullptr},
    {R(5), DIV, R(0), R(INFINITY), nullptr},
    {S("9"), DIV, R(2), R(4.5), nullptr},
    {I32(-7), DIV, I32(2), I32(-3), nullptr},
    {I32(7), DIV, R(2), R(3.5), nullptr},
    {I32(7), DIV, I64(2), I64(3), nullptr},
    {I64(7), DIV, I32(2), I64(3), nullptr},
    {I64(7), DIV, R(2), R(3.5), nullptr},
    {R(4), DIV, P(), R(4), "invalid type for /= lhs=4 (type=0), rhs=(nil) (type=3)"},
    // Integer division by zero reports and leaves the target; the minimum
    // integer divided by -1 wraps instead of trapping.
    {I32(5), DIV, I32(0), I32(5), "Divide by zero"},
    {I32(5), DIV, I64(0), I32(5), "Divide by zero"},
    {I64(5), DIV, I64(0), I64(5), "Divide by zero"},
    {I64(5), DIV, I32(0), I64(5), "Divide by zero"},
    {I32(INT32_MIN), DIV, I32(-1), I32(INT32_MIN), nullptr},
    {I64(INT64_MIN), DIV, I64(-1), I64(INT64_MIN), nullptr},
    {I64(INT64_MIN), DIV, I32(-1), I64(INT64_MIN), nullptr},
    // %=
    {I32(7), MOD, I32(-2), I32(1), nullptr},
    {R(-7), MOD, R(2), R(-1), nullptr},
    {R(5), MOD, R(0), R(NaN), "unable to mod by 0"},
    {S("7"), MOD, R(0), R(NaN), "unable to mod by 0"},
    {I32(7), MOD, R(0), R(NaN), "unable to mod by 0"},
    {I32(7), MOD, R(2.5), R(2), nullptr},
    {I64(-7), MOD, I64(3), I64(-1), nullptr},
    {I32(5), MOD, I32(0), I32(5), "Divide by zero"},
    {I64(5), MOD, I32(0), I64(5), "Divide by zero"},
    {I32(INT32_MIN), MOD, I32(-1), I32(0), nullptr},
    {I64(INT64_MIN), MOD, I64(-1), I64(0), nullptr},
    {I32(5), MOD, P(), I32(5), "invalid type for %= lhs=5 (type=7), rhs=(nil) (type=3)"},
};

std::string Label(const OperatorCase& c) {
  ScriptValue target = Make(c.target), source = Make(c.source);
  std::string label = Describe(target) + " " + c.op.name + " " + Describe(source);
  FreeValue(target);
  FreeValue(source);
  return label;
}

TEST(ValueOperators, KindRulesAndErrors) {
  ScriptErrorCapture errors;
  for (const OperatorCase& c : kOperatorCases) {
    const std::string label = Label(c);
    errors.Clear();
    ScriptValue target = Make(c.target);
    ScriptValue source = Make(c.source);
    c.op.apply(target, source);
    ExpectValue(target, c.result, label);
    EXPECT_EQ(errors.Message(), c.error ? c.error : "") << label;
    FreeValue(target);
    FreeValue(source);
  }
}

// The += variants with a plain right operand.
TEST(ValueOperators, AddAssignVariants) {
  ScriptErrorCapture errors;
  const struct {
    Operand target;
    std::function<void(ScriptValue&)> add;
    Operand result;
    const char* error;
  } cases[] = {
      {I32(7), [](ScriptValue& v) { AddAssignReal(v, 0.5); }, R(7.5), nullptr},
      {I64(7), [](ScriptValue& v) { AddAssignReal(v, 0.5); }, R(7.5), nullptr},
      {S("a"), [](ScriptValue& v) { AddAssignReal(v, 1); }, S("a"), "unable to add a number to string"},
      {I32(INT32_MAX), [](ScriptValue& v) { AddAssignInt32(v, 1); }, I32(INT32_MIN), nullptr},
      {I64(1), [](ScriptValue& v) { AddAssignInt32(v, -2); }, I64(-1), nullptr},
      {B(1), [](ScriptValue& v) { AddAssignInt32(v, 1); }, B(2), nullptr},
      {S("a"), [](ScriptValue& v) { AddAssignInt32(v, 1); }, S("a"), "unable to add a number to string"},
      {I32(1), [](ScriptValue& v) { AddAssignInt64(v, kLow32Plus8); }, I32(9), nullptr},
      {R(1), [](ScriptValue& v) { AddAssignInt64(v, 2); }, R(3), nullptr},
      {S("a"), [](ScriptValue& v) { AddAssignInt64(v, 1); }, S("a"), "unable to add a number to string"},
      {R(1), [](ScriptValue& v) { AddAssignString(v, "2"); }, R(3), nullptr},
      {S("a"), [](ScriptValue& v) { AddAssignString(v, "b"); }, S("ab"), nullptr},
      {U(), [](ScriptValue& v) { AddAssignString(v, "b"); }, U(), "unable to add undefined to a string"},
      {P(), [](ScriptValue& v) { AddAssignReal(v, 2); }, P(), "invalid type for += lhs=(nil) (type=3), rhs=2 (type=0)"},
      {P(), [](ScriptValue& v) { AddAssignInt64(v, 2); }, P(), "invalid type for += lhs=(nil) (type=3), rhs=2 (type=10)"},
  };
  for (const auto& c : cases) {
    errors.Clear();
    ScriptValue target = Make(c.target);
    const std::string label = Describe(target);
    c.add(target);
    ExpectValue(target, c.result, label);
    EXPECT_EQ(errors.Message(), c.error ? c.error : "") << label;
    FreeValue(target);
  }
}

// Binary operators: the operands stay as they were; an int32 constant takes
// part as a real except in AddValueInt32.
TEST(ValueOperators, BinaryOperatorsAndTheirConstants) {
  ScriptErrorCapture errors;
  ScriptValue i32 = MakeInt32Value(5);
  ScriptValue real = MakeRealValue(1.5);
  ScriptValue text = Make(S("ab"));
  const struct {
    const char* label;
    std::function<void(ScriptValue*)> apply;
    Operand result;
  } cases[] = {
      {"AddValues", [&](ScriptValue* r) { AddValues(r, real, real); }, R(3)},
      {"AddValues strings", [&](ScriptValue* r) { AddValues(r, text, text); }, S("abab")},
      {"AddValueInt32", [&](ScriptValue* r) { AddValueInt32(r, i32, 2); }, I32(7)},
      {"AddValueInt64", [&](ScriptValue* r) { AddValueInt64(r, i32, 2); }, I32(7)},
      {"AddValueReal", [&](ScriptValue* r) { AddValueReal(r, i32, 0.5); }, R(5.5)},
      {"AddValueFloat", [&](ScriptValue* r) { AddValueFloat(r, real, 0.5f); }, R(2)},
      {"AddInt32Value", [&](ScriptValue* r) { AddInt32Value(r, 2, i32); }, R(7)},
      {"AddInt64Value", [&](ScriptValue* r) { AddInt64Value(r, 2, i32); }, I64(7)},
      {"AddRealValue", [&](ScriptValue* r) { AddRealValue(r, 1, i32); }, R(6)},
      {"SubValueInt32", [&](ScriptValue* r) { SubValueInt32(r, i32, 2); }, R(3)},
      {"SubValueInt64", [&](ScriptValue* r) { SubValueInt64(r, i32, 2); }, I32(3)},
      {"SubRealValue", [&](ScriptValue* r) { SubRealValue(r, 10, i32); }, R(5)},
      {"SubFloatValue", [&](ScriptValue* r) { SubFloatValue(r, 10, real); }, R(8.5)},
      {"MulValueInt32", [&](ScriptValue* r) { MulValueInt32(r, i32, 2); }, R(10)},
      {"MulInt64Value", [&](ScriptValue* r) { MulInt64Value(r, 2, i32); }, I64(10)},
      {"MulInt32Value string", [&](ScriptValue* r) { MulInt32Value(r, 2, text); }, S("abab")},
      {"DivRealValue", [&](ScriptValue* r) { DivRealValue(r, 1, i32); }, R(0.2)},
      {"DivValueReal", [&](ScriptValue* r) { DivValueReal(r, i32, 2); }, R(2.5)},
      {"ModValueInt32", [&](ScriptValue* r) { ModValueInt32(r, i32, 3); }, R(2)},
      {"ModValues", [&](ScriptValue* r) { ModValues(r, i32, i32); }, I32(0)},
  };
  for (const auto& c : cases) {
    ScriptValue result;
    c.apply(&result);
    ExpectValue(result, c.result, c.label);
    FreeValue(result);
  }
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(i32.int32, 5);
  EXPECT_STREQ(GetValueString(text), "ab");
  EXPECT_EQ(text.string->refcount.load(), 1);
  FreeValue(text);
}

TEST(ValueOperators, StringResultsAreNewRecords) {
  ScriptValue a = Make(S("x"));
  ScriptValue b;
  CopyConstructValue(&b, a);
  AddAssignValue(a, b);  // a gets a new record; b keeps the old one
  EXPECT_STREQ(GetValueString(a), "xx");
  EXPECT_STREQ(GetValueString(b), "x");
  EXPECT_EQ(b.string->refcount.load(), 1);
  FreeValue(a);
  FreeValue(b);
}

TEST(ValueOperators, RepeatingAHugeCountIsRefusedNotAllocated) {
  ScriptErrorCapture errors;
  ScriptValue count = MakeRealValue(2e9);
  ScriptValue text = Make(S("abcdefgh"));
  MulAssignValue(count, text);
  EXPECT_TRUE(errors.Raised());
  EXPECT_EQ(count.Kind(), KIND_REAL);
  FreeValue(text);
}

TEST(ValueOperators, AppendValueTextGrowsAndKeepsEverything) {
  TextBuffer buffer;
  std::string expected;
  for (int i = 0; i < 500; ++i) {
    ScriptValue number = MakeInt32Value(i);
    AppendValueText(buffer, number);
    expected += std::to_string(i);
    ASSERT_LT(buffer.length, buffer.capacity);
  }
  EXPECT_EQ(std::string(buffer.text, size_t(buffer.length)), expected);
  EXPECT_EQ(buffer.text[buffer.length], '\0');
  FreeTextBuffer(buffer);
}

TEST(ValueOperatorsDeathTest, OperandErrorEndsTheProcessWithItsMessage) {
  HeadlessMode = true;
  EXPECT_EXIT(
      {
        StderrConsole console;
        OutputConsole = &console;
        ScriptValue text = MakeUndefinedValue();
        AssignValueString(text, "2");
        AddAssignValue(text, MakeRealValue(1));
      },
      testing::ExitedWithCode(1), "ERROR!!! :: .*unable to add a number to string");
}

}  // namespace
