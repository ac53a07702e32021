#include "runtime/Base/ValueCompare.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

ScriptValue R(double x) { return MakeRealValue(x); }
ScriptValue I32(int32_t x) { return MakeInt32Value(x); }
ScriptValue I64(int64_t x) { return MakeInt64Value(x); }
ScriptValue B(bool x) { return MakeBoolValue(x); }

// String values for the tables are kept alive by this pool.
struct StringPool {
  std::vector<ScriptValue> values;
  ScriptValue S(const char* text) {
    ScriptValue value = MakeUndefinedValue();
    AssignValueString(value, text);
    values.push_back(value);
    return value;
  }
  ~StringPool() {
    for (ScriptValue& value : values) FreeValue(value);
  }
};

std::string Text(const ScriptValue& value) {
  char* text = ValueToAllocatedText(value);
  std::string copy = text;
  MEM_FREE(text);
  return copy;
}

TEST(ValueCompare, NumberRules) {
  const double inf = INFINITY;
  const struct {
    ScriptValue a, b;
    int expected;
    const char* label;
  } cases[] = {
      {R(0.1 + 0.2), R(0.3), 0, "within the epsilon"},
      {R(1), R(1.00002), -1, "beyond the epsilon"},
      {R(2), R(1), 1, "greater"},
      {R(3), I32(3), 0, "real and int32"},
      {R(16777216), I32(16777217), 0, "both 16777216 in single precision"},
      {I32(16777217), R(16777216), 0, "single rule either side"},
      {R(2.9), I64(2), 0, "real truncated before an int64"},
      {I64(2), R(2.9), 0, "int64 against a truncated real"},
      {I32(INT32_MIN), I32(1), -1, "int32 ordered by value"},
      {I64(INT64_MIN), I64(1), -1, "int64 ordered by value"},
      {I32(-1), I64(-1), 0, "int32 sign-extended"},
      {B(true), R(1), 0, "bool as a double"},
      {B(true), I32(1), 0, "bool truncated"},
      {R(NAN), R(1), 1, "NaN"},
      {R(1), R(NAN), 1, "NaN either side"},
      {R(inf), R(inf), 0, "equal infinities"},
      {R(inf), R(-inf), 1, "opposite infinities"},
      {R(-inf), R(inf), -1, "opposite infinities reversed"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.a, c.b, ComparisonEpsilon, true), c.expected) << c.label;
}

TEST(ValueCompare, StringRules) {
  ScriptErrorCapture errors;
  StringPool pool;
  ScriptValue noText = MakeUndefinedValue();
  AssignValueString(noText, nullptr);
  pool.values.push_back(noText);
  const struct {
    ScriptValue a, b;
    int expected;
    const char* label;
  } cases[] = {
      {pool.S("10"), R(10), 0, "parsed string"},
      {pool.S("10.000001"), R(10), 1, "no epsilon for parsed strings"},
      {R(10), pool.S("10.000001"), -1, "no epsilon, string on the right"},
      {pool.S("apple"), pool.S("banana"), -1, "bytes"},
      {pool.S("b"), pool.S("a"), 1, "bytes reversed"},
      {pool.S("\xC3\xA9"), pool.S("z"), 1, "unsigned bytes"},
      {noText, pool.S(""), 0, "no text equals empty"},
      {pool.S("x"), noText, 1, "null text either side gives 1"},
      {noText, pool.S("x"), 1, "null text on the left"},
      {pool.S("12"), I32(12), 0, "int32 against a parsed string"},
      {I64(12), pool.S("12"), 0, "int64 against a parsed string"},
      {pool.S("true"), B(true), 0, "bool text"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.a, c.b, ComparisonEpsilon, false), c.expected) << c.label;
  EXPECT_FALSE(errors.Raised());

  // A failed parse gives 1; only an ordering comparison reports it.
  ScriptValue abc = pool.S("abc");
  EXPECT_EQ(CompareValues(abc, R(10), ComparisonEpsilon, false), 1);
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(CompareValues(abc, R(10), ComparisonEpsilon, true), 1);
  EXPECT_EQ(errors.Message(), "unable to convert string \"abc\" to float");
}

TEST(ValueCompare, OtherKinds) {
  ScriptValue a = MakeUndefinedValue();
  WriteVariableSlot(a, R(1), 0);
  ScriptValue sameArray;
  CopyConstructValue(&sameArray, a);
  ScriptValue otherArray = MakeUndefinedValue();
  WriteVariableSlot(otherArray, R(1), 0);
  int x, y;
  ScriptValue low = MakePointerValue(&x < &y ? &x : &y), high = MakePointerValue(&x < &y ? &y : &x);
  const struct {
    ScriptValue a, b;
    int expected;
    const char* label;
  } cases[] = {
      {a, sameArray, 0, "same record"},
      {a, otherArray, 1, "equal elements, distinct records"},
      {low, low, 0, "same pointer"},
      {low, high, 1, "lower address compares greater"},
      {high, low, -1, "higher address compares lesser"},
      {MakeUndefinedValue(), MakeUndefinedValue(), 0, "undefined"},
      {MakeUndefinedValue(), R(0), 1, "undefined against a number"},
      {R(0), MakeUndefinedValue(), -1, "a real against anything else"},
      {MakeObjectValue(nullptr), MakeObjectValue(nullptr), 1, "objects never equal"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.a, c.b, ComparisonEpsilon, true), c.expected) << c.label;
  FreeValue(a);
  FreeValue(sameArray);
  FreeValue(otherArray);
}

TEST(ValueConversion, NumbersAndTexts) {
  ScriptErrorCapture errors;
  StringPool pool;
  const struct {
    ScriptValue value;
    int32_t int32;
    int64_t int64;
    double real;
    bool truth;
  } cases[] = {
      {R(2.9), 2, 2, 2.9, true},
      {R(-2.9), -2, -2, -2.9, false},
      {R(0.5), 0, 0, 0.5, false},
      {R(3e9), INT32_MIN, 3000000000LL, 3e9, true},  // integer-indefinite
      {R(NAN), INT32_MIN, INT64_MIN, NAN, false},
      {I32(-5), -5, -5, -5, false},
      {I64((int64_t(1) << 32) + 7), 7, (int64_t(1) << 32) + 7, 4294967303.0, true},
      {B(true), 1, 1, 1, true},
      {pool.S("12abc"), 12, 12, 12, true},
      {pool.S("99999999999"), INT32_MAX, 99999999999LL, 99999999999.0, true},
      {pool.S("0.4"), 0, 0, 0.4, false},
  };
  for (const auto& c : cases) {
    errors.Clear();
    const std::string label = Text(c.value);
    EXPECT_EQ(ValueToInt32(c.value), c.int32) << label;
    EXPECT_EQ(ValueToInt64(c.value), c.int64) << label;
    if (std::isnan(c.real))
      EXPECT_TRUE(std::isnan(ValueToReal(c.value))) << label;
    else
      EXPECT_DOUBLE_EQ(ValueToReal(c.value), c.real) << label;
    EXPECT_EQ(ValueToBool(c.value), c.truth) << label;
    EXPECT_FALSE(errors.Raised()) << label;
  }
  EXPECT_TRUE(ValueToBool(pool.S("TRUE")));
  EXPECT_EQ(ValueToPointer(pool.S("ff")), uintptr_t(255));
}

TEST(ValueConversion, RefusalsGiveZeroAndName) {
  ScriptErrorCapture errors;
  StringPool pool;
  ScriptValue array = MakeUndefinedValue();
  WriteVariableSlot(array, R(1), 0);
  ScriptValue abc = pool.S("abc");
  ScriptValue unset = MakeUnsetValue();
  ScriptValue undefined = MakeUndefinedValue();
  ScriptValue object = MakeObjectValue(nullptr);
  ScriptValue pointer = MakePointerValue(nullptr);
  ScriptValue nullValue = MakeUndefinedValue();
  nullValue.kind = KIND_NULL;
  enum Conversion { TO_BOOL, TO_INT32, TO_INT64, TO_REAL, TO_POINTER };
  const struct {
    const ScriptValue* value;
    Conversion conversion;
    const char* message;
  } cases[] = {
      {&abc, TO_BOOL, "unable to convert string \"abc\" to bool"},
      {&abc, TO_INT32, "unable to convert string \"abc\" to integer"},
      {&abc, TO_INT64, "unable to convert string \"abc\" to int64"},
      {&abc, TO_REAL, "unable to convert string \"abc\" to number"},
      {&array, TO_BOOL, "bool argument is array"},
      {&array, TO_INT32, "I32 argument is array"},
      {&array, TO_INT64, "INT64 argument is array"},
      {&array, TO_REAL, "REAL argument is array"},
      {&array, TO_POINTER, "PTR argument is array"},
      {&pointer, TO_BOOL, "bool argument is ptr"},
      {&undefined, TO_INT32, "I32 argument is undefined"},
      {&undefined, TO_INT64, "I64 argument is undefined"},
      {&undefined, TO_REAL, "REAL argument is undefined"},
      {&undefined, TO_POINTER, "PTR argument is undefined"},
      {&object, TO_BOOL, "bool argument incorrect type 6"},
      {&object, TO_REAL, "REAL argument incorrect type 6"},
      {&unset, TO_BOOL, "bool argument is unset"},
      {&unset, TO_INT32, "I32 argument is unset"},
      {&unset, TO_INT64, "I64 argument is unset"},
      {&unset, TO_REAL, "REAL argument is unset"},
      {&unset, TO_POINTER, "PTR argument is unset"},
      {&nullValue, TO_INT32, "I32 argument incorrect type 12"},
      {&nullValue, TO_POINTER, "PTR argument incorrect type 12"},
  };
  for (const auto& c : cases) {
    errors.Clear();
    double result = 0;
    switch (c.conversion) {
      case TO_BOOL: result = ValueToBool(*c.value); break;
      case TO_INT32: result = ValueToInt32(*c.value); break;
      case TO_INT64: result = double(ValueToInt64(*c.value)); break;
      case TO_REAL: result = ValueToReal(*c.value); break;
      case TO_POINTER: result = double(ValueToPointer(*c.value)); break;
    }
    EXPECT_EQ(result, 0.0) << c.message;
    EXPECT_EQ(errors.Message(), c.message);
  }
  errors.Clear();
  EXPECT_FALSE(ValueToBool(undefined));
  EXPECT_FALSE(errors.Raised());
  FreeValue(array);
}

TEST(ValueConversion, ParsersTellWhetherAnythingWasRead) {
  double real = 0;
  EXPECT_TRUE(ParseReal("12abc", &real));
  EXPECT_EQ(real, 12.0);
  EXPECT_FALSE(ParseReal("abc", &real));
  bool truth = true;
  EXPECT_TRUE(ParseBool("0.6", &truth));
  EXPECT_TRUE(truth);
  EXPECT_TRUE(ParseBool("FaLsE", &truth));
  EXPECT_FALSE(truth);
  EXPECT_FALSE(ParseBool("falsey", &truth));
  int64_t wide = 0;
  EXPECT_TRUE(ParseInt64("-9000000000", &wide));
  EXPECT_EQ(wide, -9000000000LL);
  bool failed = false;
  EXPECT_EQ(StringToReal("x", false, &failed), 0.0);
  EXPECT_TRUE(failed);
  const double a = 1, b = 2;
  EXPECT_EQ(CompareReals(&a, &b), -1);
  EXPECT_EQ(CompareReals(&b, &a), 1);
  EXPECT_EQ(CompareReals(&a, &a), 0);
}

TEST(ValueKindNames, AsTypeofShowsThem) {
  const struct {
    uint32_t kind;
    const char* name;
  } cases[] = {
      {KIND_REAL, "number"},   {KIND_STRING, "string"}, {KIND_ARRAY, "array"},     {KIND_PTR, "ptr"},
      {KIND_VEC3, "vec3"},     {KIND_UNDEFINED, "undefined"}, {KIND_OBJECT, "object"}, {KIND_INT32, "int32"},
      {KIND_VEC4, "vec4"},     {KIND_MATRIX, "vec44"},  {KIND_INT64, "int64"},     {KIND_ACCESSOR, "accessor"},
      {KIND_NULL, "null"},     {KIND_BOOL, "bool"},     {KIND_ITERATOR, "iterator"}, {KIND_UNSET, "unknown"},
      {99, "unknown"},
  };
  for (const auto& c : cases) {
    ScriptValue value = MakeUndefinedValue();
    value.kind = c.kind;
    EXPECT_STREQ(ValueKindName(value), c.name);
  }
}

TEST(ValueText, PrintableTexts) {
  StringPool pool;
  ScriptValue row = MakeUndefinedValue();
  WriteVariableSlot(row, R(1), 0);
  WriteVariableSlot(row, pool.S("a"), 1);
  ScriptValue selfHolding = MakeUndefinedValue();
  WriteVariableSlot(selfHolding, R(0), 0);
  SetArrayElementValue(selfHolding, selfHolding, 0);  // its only element is itself
  ScriptValue twoRows = MakeUndefinedValue();
  WriteVariableSlot(twoRows, R(1), MakeArrayIndex(1, 0));
  const struct {
    ScriptValue value;
    const char* text;
  } cases[] = {
      {R(3.0), "3"},
      {R(3.25), "3.25"},
      {R(1.0 / 3.0), "0.33"},
      {R(0.5), "0.50"},
      {R(-0.0), "0"},
      {R(1e20), "100000000000000000000.00"},  // beyond int64: two decimals
      {R(NAN), "NaN"},
      {R(INFINITY), "inf"},
      {I32(-7), "-7"},
      {I64(INT64_MIN), "-9223372036854775808"},
      {B(true), "1"},
      {B(false), "0"},
      {MakeUndefinedValue(), "undefined"},
      {MakeObjectValue(nullptr), "null"},
      {pool.S("hi"), "hi"},
      {row, "{ { 1,a },  }"},
      {twoRows, "{ {  }, { 1 },  }"},
      {selfHolding, "{ { { undefined } },  }"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.text);
  // Printing the same array twice prints it fully both times.
  EXPECT_EQ(Text(row), "{ { 1,a },  }");
  FreeValue(row);
  FreeValue(twoRows);
  // Break the cycle before releasing.
  AssignValueReal(*GetArrayElementPointer(selfHolding, 0), 0);
  FreeValue(selfHolding);
}

TEST(ValueText, GrowsTheBlockForLongTexts) {
  const std::string longText(1000, 'x');
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, longText.c_str());
  char* start = static_cast<char*>(MEM_ALLOC(4, true));
  char* cursor = start;
  int capacity = 4;
  ValueToText(&cursor, &start, &capacity, value);
  ValueToText(&cursor, &start, &capacity, value);
  EXPECT_EQ(std::string(start), longText + longText);
  EXPECT_EQ(cursor - start, 2000);
  EXPECT_GT(capacity, 2000);
  MEM_FREE(start);
  FreeValue(value);
}

TEST(ValueText, UnsetValueIsReported) {
  ScriptErrorCapture errors;
  EXPECT_EQ(Text(MakeUnsetValue()), "");
  EXPECT_EQ(errors.Message(), "STRING argument is unset");
}

}  // namespace
