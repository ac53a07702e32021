// The object runtime as script code meets it: conversions, exceptions,
// comparisons, the standard objects and the hooks of compiled code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Room/Room.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/ObjectComparisons.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/PropertyEnumerator.h"
#include "runtime/ScriptObjects/ScriptRuntimeHooks.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Error.h"
#include "tests/fuzz/ObjectRuntimeFuzz.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/ScriptObjectTestSupport.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

ScriptValue Text(const char* text) {
  ScriptValue value;
  SetValueString(value, text);
  value.flags = 0;
  return value;
}

std::string TextOf(const ScriptValue& value) {
  ScriptValue text;
  if (F_JS_ToString(text, value) != STATUS_NORMAL) return "<no text>";
  std::string answer = GetValueString(text) ? GetValueString(text) : "";
  FreeValue(text);
  return answer;
}

// A native method whose answer the test sets.
ScriptValue methodAnswer = MakeUndefinedValue();
void AnswerMethod(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { CopyValue(result, methodAnswer); }
void ThrowingMethod(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  ScriptValue text = Text("from toString");
  ThrowValue(text);
  FreeValue(text);
}
// Compares two numbers, or throws once asked to compare 3.
void CompareNumbers(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc == 2 && (args[0].real == 3.0 || args[1].real == 3.0)) {
    JS_ThrowTypeError("three");
    return;
  }
  AssignValueReal(result, argc == 2 ? args[0].real - args[1].real : 0.0);
}
// A replacement function: "<match@position>".
void DescribeMatch(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 2) return;
  const std::string text = "<" + std::string(GetValueString(args[0])) + "@" + std::to_string(int(args[1].real)) + ">";
  AssignValueString(result, text.c_str());
}
void Double(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, argc > 0 ? args[0].real * 2 : kNaN);
}

class ObjectRuntimeTest : public ScriptObjectFixture {
 protected:
  void SetUp() override {
    collectorOn_ = false;
    ScriptObjectFixture::SetUp();
    HeadlessMode = true;
    GameChangeActive = true;
    ResetErrorState();
    global_ = MakeGlobalObject();
    InitScriptRuntime();
  }
  void TearDown() override {
    for (ScriptValue& value : held_) FreeValue(value);
    FreeValue(methodAnswer);
    methodAnswer = MakeUndefinedValue();
    ShutdownScriptRuntime();
    ResetErrorState();
    GameChangeActive = false;
    ScriptObjectFixture::TearDown();
  }

  // A value the test keeps until it ends.
  ScriptValue& Hold(const ScriptValue& value) {
    held_.push_back(value);
    return held_.back();
  }

  ScriptValue Global(const char* name) {
    ScriptValue value = MakeUndefinedValue();
    GetPropertyValueCopy(global_, value, name);
    return Hold(value);
  }

  // Calls member `name` of `self` with the arguments; the answer, the
  // arguments and a text self are held (pass each text once).
  ScriptValue Call(const ScriptValue& self, const char* name, std::vector<ScriptValue> args = {}) {
    if (self.Kind() == KIND_STRING) Hold(self);
    ScriptValue object = MakeUndefinedValue();
    EXPECT_EQ(F_JS_ToObject(object, self), STATUS_NORMAL) << name;
    Hold(object);
    ScriptValue method = MakeUndefinedValue();
    GetPropertyValueCopy(object.object, method, name);
    Hold(method);
    ScriptValue result = MakeUndefinedValue();
    EXPECT_NE(CallMethodValue(object.object, result, method, int32_t(args.size()), args.data()), STATUS_FAILED)
        << name;
    for (ScriptValue& arg : args) Hold(arg);
    return Hold(result);
  }

  // Constructs through "@@new@@" with a global constructor.
  ScriptValue New(const char* constructor, std::vector<ScriptValue> args = {}) {
    args.insert(args.begin(), Global(constructor));
    ScriptValue result = MakeUndefinedValue();
    NewBuiltin(result, nullptr, nullptr, int32_t(args.size()), args.data());
    for (size_t i = 1; i < args.size(); ++i) Hold(args[i]);
    return Hold(result);
  }

  ScriptValue ArrayOf(std::initializer_list<double> numbers) {
    std::vector<ScriptValue> values;
    for (double n : numbers) values.push_back(MakeRealValue(n));
    ScriptValue array = MakeUndefinedValue();
    NewArrayBuiltin(array, nullptr, nullptr, int32_t(values.size()), values.data());
    return Hold(array);
  }

  // The text of what `action` threw ("TypeError: ..." for errors), or "".
  std::string Thrown(const std::function<void()>& action) {
    NativeTryScope scope;
    action();
    ScriptValue thrown = MakeUndefinedValue();
    if (!scope.Caught(thrown)) return "";
    std::string text = TextOf(thrown);
    FreeValue(thrown);
    return text;
  }

  // The message of the fatal script error `action` reported, or "".
  std::string Reported(const std::function<void()>& action) {
    ResetErrorState();
    action();
    if (!GameErrorOccurred) return "";
    const std::string report = GetLastErrorText();
    const size_t start = report.find("\n\n\n");
    const size_t end = report.find("\n#", start);
    ResetErrorState();
    return start == std::string::npos ? report : report.substr(start + 3, end - start - 3);
  }

  ScriptValue Method(BuiltinFunction function) {
    ScriptValue method;
    NewNativeFunction(method, function, 0);
    return Hold(method);
  }

  KVObjectBase* global_ = nullptr;
  std::vector<ScriptValue> held_;
};

// ---------------------------------------------------------------------------
// Conversions

TEST_F(ObjectRuntimeTest, TextsConvertToNumbersAsWholeLiterals) {
  const struct {
    const char* text;
    double number;
  } cases[] = {{"0x1A", 26},  {"0x", kNaN},   {"0xg", kNaN},       {"0xFFFFFFFF", -1}, {" 42 ", 42},
               {"12px", kNaN}, {"", 0},       {"  ", 0},           {"-Infinity", -kInf}, {"Infinity ", kInf},
               {"+5", 5},      {"5e2", 500},  {"1 2", kNaN},       {"Infinityx", kNaN}, {".5", 0.5}};
  for (const auto& c : cases) {
    ScriptValue number = MakeRealValue(-7);
    ScriptValue text = Text(c.text);
    ASSERT_EQ(ConvertToNumber(number, text), STATUS_NORMAL);
    FreeValue(text);
    if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(number.real)) << c.text;
    else EXPECT_EQ(number.real, c.number) << c.text;
  }
}

TEST_F(ObjectRuntimeTest, IntegerConversionsWrapModulo32Bits) {
  const struct {
    double in;
    double int32;
    double uint32;
  } cases[] = {{2147483648.0, -2147483648.0, 2147483648.0}, {4294967297.0, 1, 1}, {-1.5, -1, 4294967295.0},
               {-1, -1, 4294967295.0}, {kNaN, 0, 0}, {kInf, 0, 0}, {1e300, 0, 0}};
  for (const auto& c : cases) {
    ScriptValue out = MakeUndefinedValue();
    ASSERT_EQ(F_JS_ToInt32(out, MakeRealValue(c.in)), STATUS_NORMAL);
    EXPECT_EQ(out.real, c.int32) << c.in;
    ASSERT_EQ(F_JS_ToUint32(out, MakeRealValue(c.in)), STATUS_NORMAL);
    EXPECT_EQ(out.real, c.uint32) << c.in;
  }
  EXPECT_EQ(F_JS_ToInteger(MakeRealValue(-2.7)), -2.0);
  EXPECT_EQ(F_JS_ToInteger(Hold(Text("abc"))), 0.0);
}

TEST_F(ObjectRuntimeTest, NumbersPrintInTheirShortestRoundTripForm) {
  const struct {
    double number;
    const char* text;
  } cases[] = {{0.1, "0.1"},          {0.000001, "0.000001"},  {1e-7, "1e-7"},         {1e21, "1e+21"},
               {1.5e21, "1500000000000000000000"}, {-0.0, "0"}, {kNaN, "NaN"},      {-kInf, "-Infinity"},
               {123.456, "123.456"},  {-5e-324, "-5e-324"},    {1.7976931348623157e308, "1.7976931348623157e+308"},
               {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(TextOf(MakeRealValue(c.number)), c.text) << c.text;
  EXPECT_EQ(TextOf(MakeInt32Value(7)), "7");
  EXPECT_EQ(TextOf(MakeBoolValue(true)), "true");
  ScriptValue array = MakeUndefinedValue();
  NewTSLArrayBuiltin(array, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(TextOf(Hold(array)), "[[unknown]]");
}

TEST_F(ObjectRuntimeTest, ObjectsConvertThroughValueOfThenToString) {
  KVObjectBase* object = NewStruct();
  InitPlainObject(Hold(MakeObjectValue(object)));
  ScriptValue valueOf = Method(AnswerMethod);
  object->AddValue("valueOf", valueOf, PROP_ALL);
  methodAnswer = MakeObjectValue(object);  // not a primitive: "toString" is asked next
  ScriptValue number = MakeUndefinedValue();
  ASSERT_EQ(ConvertToNumber(number, MakeObjectValue(object)), STATUS_NORMAL);
  EXPECT_TRUE(std::isnan(number.real)) << "Object.prototype.toString gives [object Object]";

  object->AddValue("toString", Method(ThrowingMethod), PROP_ALL);
  EXPECT_EQ(Thrown([&] { EXPECT_EQ(ConvertToNumber(number, MakeObjectValue(object)), STATUS_EXCEPTION); }),
            "from toString");

  object->AddValue("toString", valueOf, PROP_ALL);  // both answer an object
  EXPECT_EQ(ConvertToNumber(number, MakeObjectValue(object)), STATUS_FAILED);

  methodAnswer = Text("3");
  EXPECT_EQ(ConvertToNumber(number, MakeObjectValue(object)), STATUS_NORMAL);
  EXPECT_EQ(number.real, 3.0);
}

TEST_F(ObjectRuntimeTest, PrimitivesWrapInTheirObjects) {
  ScriptValue wrapped = MakeUndefinedValue();
  ASSERT_EQ(F_JS_ToObject(wrapped, MakeRealValue(3)), STATUS_NORMAL);
  EXPECT_STREQ(Hold(wrapped).object->className, "Number");
  EXPECT_EQ(TextOf(Call(wrapped, "valueOf")), "3");
  wrapped = MakeUndefinedValue();
  ASSERT_EQ(F_JS_ToObject(wrapped, MakeBoolValue(true)), STATUS_NORMAL);
  EXPECT_EQ(Hold(wrapped).object->FindMemberByName("[[PrimitiveValue]]")->Kind(), KIND_BOOL);
  EXPECT_EQ(TextOf(Call(wrapped, "toString")), "true");
  EXPECT_EQ(F_JS_ToObject(wrapped, MakeUndefinedValue()), STATUS_FAILED);
}

// ---------------------------------------------------------------------------
// Errors and exceptions

TEST_F(ObjectRuntimeTest, ErrorObjectsCarryNameMessageAndTheirPrototype) {
  ScriptValue error = New("TypeError");
  KVObjectBase* object = error.object;
  EXPECT_STREQ(object->className, "Error");
  EXPECT_EQ(object->prototype, TypeErrorPrototype);
  EXPECT_EQ(TextOf(*object->FindMemberByName("message")), "");
  EXPECT_EQ(TextOf(Call(error, "toString")), "TypeError");
  EXPECT_EQ(object->FindSlot(0)->object->FindMemberByName("constructor")->object, object);

  ScriptValue ranged = New("RangeError", {Text("too far")});
  EXPECT_EQ(TextOf(Call(ranged, "toString")), "RangeError: too far");
  ranged.object->AddString("name", "", 0);
  EXPECT_EQ(TextOf(Call(ranged, "toString")), "too far");
  EXPECT_EQ(Thrown([&] { Call(MakeObjectValue(TypeErrorPrototype), "toString"); }), "TypeError: NoMessage");
}

TEST_F(ObjectRuntimeTest, AnErrorRaisedInsideABuiltinReachesTheCallersCatch) {
  ScriptValue array = ArrayOf({1, 2});
  EXPECT_EQ(Thrown([&] { Call(array, "sort", {MakeRealValue(5)}); }),
            "TypeError: Could not call comparison function from Array.prototype.sort");
  EXPECT_FALSE(ExceptionPending);
  // Nested calls: the throw inside the comparator ends sort, then the call.
  EXPECT_EQ(Thrown([&] { Call(ArrayOf({5, 3, 1}), "sort", {Method(CompareNumbers)}); }), "TypeError: three");
  EXPECT_EQ(Thrown([&] { JS_ThrowRangeError("NoMessage"); }), "RangeError: NoMessage");
}

TEST_F(ObjectRuntimeTest, UncaughtThrowsAreReportedWithTheirText) {
  EXPECT_EQ(Reported([&] { ThrowValue(Hold(Text("boom"))); }), "Unable to find a handler for exception boom\nNO CALLSTACK\n");
  EXPECT_EQ(Reported([] { JS_ThrowTypeError("bad"); }), "Unable to find a handler for exception TypeError: bad\n\n");
  // A value whose own toString throws is still reported.
  KVObjectBase* object = NewStruct();
  InitPlainObject(Hold(MakeObjectValue(object)));
  object->AddValue("toString", Method(ThrowingMethod), PROP_ALL);
  EXPECT_EQ(Reported([&] { ThrowValue(MakeObjectValue(object)); }),
            "Unable to find a handler for exception <object that cannot be printed>\nNO CALLSTACK\n");
  EXPECT_FALSE(ExceptionPending);
}

TEST_F(ObjectRuntimeTest, TryBlocksChooseCatchElseFinallyAndFinallyRethrows) {
  NativeTryScope outer;
  ScriptValue result = MakeUndefinedValue();
  {
    ExceptionHandlerFrame frame;
    ScriptValue offsets[2] = {MakeRealValue(-1), MakeRealValue(40)};
    TryHookBuiltin(result, nullptr, nullptr, 2, offsets);
    ScriptValue thrown = Text("up");
    ThrowBuiltin(result, nullptr, nullptr, 1, &thrown);
    FreeValue(thrown);
    EXPECT_EQ(HandlerFrame(), &frame);
    EXPECT_EQ(frame.resumeOffset, 40);
    // The frame resumes in its finally block, which ends by rethrowing.
    TryUnhookBuiltin(result, nullptr, nullptr, 0, nullptr);
    FinishFinallyBuiltin(result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(HandlerFrame(), &outer);
    EXPECT_EQ(TextOf(result), "up");
  }
  ScriptValue caught = MakeUndefinedValue();
  ASSERT_TRUE(outer.Caught(caught));
  EXPECT_EQ(TextOf(Hold(caught)), "up");
  // A catch block that ends clears the throw: its finally does not rethrow.
  ScriptValue again = Text("again");
  ThrowValue(again);
  FreeValue(again);
  FinishCatchBuiltin(result, nullptr, nullptr, 0, nullptr);
  FinishFinallyBuiltin(result, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(HandlerFrame(), nullptr);
  FreeValue(result);
}

// ---------------------------------------------------------------------------
// Comparisons

TEST_F(ObjectRuntimeTest, EqualityWithConversionsAndStrictEquality) {
  ScriptValue null = MakeUndefinedValue();
  null.kind = KIND_NULL;
  const struct {
    ScriptValue x, y;
    bool loose, strict;
  } cases[] = {
      {Text("1"), MakeRealValue(1), true, false},       {Text("1"), MakeBoolValue(true), true, false},
      {null, MakeRealValue(0), false, false},           {null, MakeUndefinedValue(), true, false},
      {MakeBoolValue(false), null, false, false},       {MakeRealValue(kNaN), MakeRealValue(kNaN), false, false},
      {MakeRealValue(1), MakeBoolValue(true), true, true}, {Text("ab"), Text("ab"), true, true},
      {MakeInt32Value(1), MakeInt32Value(1), false, false},
  };
  for (const auto& c : cases) {
    ScriptValue result = MakeBoolValue(false);
    ASSERT_EQ(AbstractEquals(result, c.x, c.y), STATUS_NORMAL);
    EXPECT_EQ(result.real == 1.0, c.loose) << TextOf(c.x) << " == " << TextOf(c.y);
    EXPECT_EQ(StrictEquals(c.x, c.y), c.strict) << TextOf(c.x) << " === " << TextOf(c.y);
  }
  for (const auto& c : cases) {
    ScriptValue x = c.x, y = c.y;
    FreeValue(x);
    FreeValue(y);
  }
}

TEST_F(ObjectRuntimeTest, RelationalComparisonOfTextsNumbersAndNaN) {
  const struct {
    ScriptValue x, y;
    int answer;  // 1 true, 0 false, -1 undefined
  } cases[] = {{Text("ab"), Text("abc"), 1}, {Text("abc"), Text("ab"), 0},       {Text("a"), Text("b"), 1},
               {Text("\xC3\xA9"), Text("z"), 0}, {MakeRealValue(1), MakeRealValue(kNaN), -1},
               {Text("10"), MakeRealValue(9), 0}, {MakeRealValue(-kInf), MakeRealValue(0), 1},
               {MakeRealValue(-0.0), MakeRealValue(0), 0}};
  for (const auto& c : cases) {
    ScriptValue result = MakeUndefinedValue();
    ASSERT_EQ(RelationalCompare(result, c.x, c.y, true), STATUS_NORMAL);
    const int answer = result.Kind() == KIND_UNDEFINED ? -1 : int(result.real);
    EXPECT_EQ(answer, c.answer) << TextOf(c.x) << " < " << TextOf(c.y);
  }
  for (const auto& c : cases) {
    ScriptValue x = c.x, y = c.y;
    FreeValue(x);
    FreeValue(y);
  }
}

// ---------------------------------------------------------------------------
// Arrays

TEST_F(ObjectRuntimeTest, JoinSkipsTheSeparatorOfAbsentElementsOnly) {
  ScriptValue array = ArrayOf({1, 2});
  EXPECT_EQ(TextOf(Call(array, "join")), "1,2");
  EXPECT_EQ(TextOf(Call(ArrayOf({}), "join")), "");
  ScriptValue mixed = MakeUndefinedValue();
  ScriptValue items[3] = {Text("a"), MakeUndefinedValue(), Text("b")};
  NewArrayBuiltin(mixed, nullptr, nullptr, 3, items);
  EXPECT_EQ(TextOf(Call(Hold(mixed), "join", {Text("-")})), "a--b");
  for (ScriptValue& item : items) FreeValue(item);
  // An array-like object with "length" 3 and members 0 and 2 only.
  KVObjectBase* like = NewStruct();
  InitPlainObject(Hold(MakeObjectValue(like)));
  like->AddReal("length", 3, PROP_ALL);
  like->AddReal("0", 1, PROP_ALL);
  like->AddReal("2", 3, PROP_ALL);
  ScriptValue join = MakeUndefinedValue();
  GetPropertyValueCopy(ArrayPrototype, join, "join");
  ScriptValue text = MakeUndefinedValue();
  CallMethodValue(like, text, Hold(join), 0, nullptr);
  EXPECT_EQ(TextOf(Hold(text)), "1,3");
}

TEST_F(ObjectRuntimeTest, TheArrayConstructorChecksItsLength) {
  ScriptValue three = New("Array", {MakeRealValue(3)});
  EXPECT_EQ(ArrayObjectLength(three.object), 3);
  EXPECT_EQ(ArrayObjectElement(three.object, 0)->Kind(), KIND_UNSET);
  EXPECT_EQ(ArrayObjectLength(New("Array", {MakeRealValue(1), MakeRealValue(2)}).object), 2);
  EXPECT_EQ(TextOf(*ArrayObjectElement(New("Array", {Text("x")}).object, 0)), "x");
  for (double bad : {2.5, -1.0, 4294967296.0}) {
    EXPECT_EQ(Thrown([&] { New("Array", {MakeRealValue(bad)}); }), "RangeError: NoMessage") << bad;
  }
  // Lengths the dense store cannot hold are refused, not allocated.
  EXPECT_EQ(Thrown([&] { New("Array", {MakeRealValue(4294967295.0)}); }), "RangeError: Invalid array length");
  ScriptValue array = ArrayOf({1});
  EXPECT_EQ(Thrown([&] { PutProperty(array.object, MakeRealValue(4e9), "length", false); }),
            "RangeError: Invalid array length");
  EXPECT_EQ(Thrown([&] { PutProperty(array.object, MakeRealValue(1), "3000000000", false); }),
            "RangeError: Invalid array length");
  EXPECT_EQ(ArrayObjectLength(array.object), 1);
}

TEST_F(ObjectRuntimeTest, LengthAndElementStoresGrowAndShrink) {
  ScriptValue array = ArrayOf({});
  EXPECT_TRUE(PutProperty(array.object, MakeRealValue(7), "5", false));
  EXPECT_EQ(ArrayObjectLength(array.object), 6);
  EXPECT_EQ(ArrayObjectElement(array.object, 4)->Kind(), KIND_UNDEFINED);
  ScriptValue read;
  GetPropertyValue(array.object, read, "");  // the empty name reads element 0
  EXPECT_EQ(read.Kind(), KIND_UNDEFINED);
  PutProperty(array.object, MakeRealValue(0), "length", false);
  EXPECT_EQ(ArrayObjectLength(array.object), 0);
  ScriptValue removed;
  DefaultDeleteProperty(ArrayOf({1, 2}).object, removed, "5", false);
  EXPECT_EQ(removed.real, 0.0);
}

TEST_F(ObjectRuntimeTest, MovingMethodsFollowTheirElementRules) {
  ScriptValue array = ArrayOf({1});
  EXPECT_EQ(TextOf(Call(array, "concat", {ArrayOf({2, 3}), MakeRealValue(4)})), "1,2,3,4");
  EXPECT_EQ(Call(array, "push", {MakeRealValue(5)}).real, 2.0);
  EXPECT_EQ(Call(array, "push", {MakeRealValue(6), MakeRealValue(7)}).real, 4.0);
  EXPECT_EQ(Call(array, "pop").real, 7.0);
  EXPECT_EQ(Call(array, "shift").real, 1.0);
  EXPECT_EQ(Call(array, "unshift", {MakeRealValue(0)}).real, 3.0);
  EXPECT_EQ(TextOf(Call(array, "join")), "0,5,6");
  EXPECT_EQ(TextOf(Call(array, "reverse")), "6,5,0");
  ScriptValue five = ArrayOf({1, 2, 3, 4, 5});
  EXPECT_EQ(TextOf(Call(five, "slice", {MakeRealValue(-2)})), "4,5");
  EXPECT_EQ(TextOf(Call(five, "slice", {MakeRealValue(3), MakeRealValue(1)})), "");
  EXPECT_EQ(TextOf(Call(five, "splice", {MakeRealValue(1), MakeRealValue(2), MakeRealValue(9)})), "2,3");
  EXPECT_EQ(TextOf(five), "1,9,4,5");
  EXPECT_EQ(TextOf(Call(five, "splice", {MakeRealValue(1), MakeRealValue(0), MakeRealValue(8)})), "");
  EXPECT_EQ(TextOf(five), "1,8,9,4,5");
  EXPECT_EQ(Call(ArrayOf({}), "pop").Kind(), KIND_UNDEFINED);
}

TEST_F(ObjectRuntimeTest, SearchIterationAndSort) {
  ScriptValue array = ArrayOf({1, 2, 2});
  EXPECT_EQ(Call(array, "indexOf", {MakeRealValue(2)}).real, 1.0);
  EXPECT_EQ(Call(array, "lastIndexOf", {MakeRealValue(2)}).real, 2.0);
  EXPECT_EQ(Call(array, "lastIndexOf", {MakeRealValue(2), MakeRealValue(99)}).real, 2.0);
  EXPECT_EQ(Call(array, "indexOf", {MakeRealValue(2), MakeRealValue(-1)}).real, -1.0);
  EXPECT_EQ(Call(array, "indexOf", {MakeBoolValue(true)}).real, 0.0);  // one type group
  EXPECT_EQ(Call(ArrayOf({}), "every", {Method(Double)}).real, 1.0);
  EXPECT_EQ(Call(ArrayOf({}), "some", {Method(Double)}).real, 0.0);

  // map keeps holes and the length.
  ScriptValue holes = New("Array", {MakeRealValue(3)});
  PutProperty(holes.object, MakeRealValue(1), "0", false);
  PutProperty(holes.object, MakeRealValue(3), "2", false);
  ScriptValue mapped = Call(holes, "map", {Method(Double)});
  EXPECT_EQ(ArrayObjectLength(mapped.object), 3);
  EXPECT_EQ(ArrayObjectElement(mapped.object, 1)->Kind(), KIND_UNSET);
  EXPECT_EQ(TextOf(mapped), "2,6");
  EXPECT_EQ(Thrown([&] { Call(array, "forEach"); }),
            "TypeError: Could not call comparison function from Array.prototype.forEach");

  // Default order is by text with undefined last; a comparator orders numbers.
  ScriptValue mixed = MakeUndefinedValue();
  ScriptValue items[4] = {MakeRealValue(10), MakeUndefinedValue(), MakeRealValue(9), MakeRealValue(1)};
  NewArrayBuiltin(mixed, nullptr, nullptr, 4, items);
  EXPECT_EQ(TextOf(Call(Hold(mixed), "sort")), "1,10,9,");
  EXPECT_EQ(TextOf(Call(ArrayOf({10, 9, 1}), "sort", {Method(CompareNumbers)})), "1,9,10");
}

// ---------------------------------------------------------------------------
// Objects and enumeration

TEST_F(ObjectRuntimeTest, EnumerationListsNamedMembersThenElementsThenPrototypes) {
  ScriptValue array = ArrayOf({5, 6});
  array.object->AddReal("zeta", 1, PROP_ALL);
  array.object->AddReal("alpha", 1, PROP_ALL);
  array.object->AddReal("10", 1, PROP_ALL);
  array.object->AddReal("hidden", 1, PROP_WRITABLE);
  array.object->AddReal("shared", 2, PROP_ALL);
  array.object->AddReal("9", 1, PROP_ALL);
  KVObjectBase* prototype = NewStruct();
  InitPlainObject(Hold(MakeObjectValue(prototype)));
  prototype->AddReal("shared", 1, PROP_ALL);
  prototype->AddReal("inherited", 1, PROP_ALL);
  array.object->prototype = prototype;
  PropertyEnumerator enumerator(array.object, PROP_ENUMERABLE);
  enumerator.walkPrototypes = true;
  std::string names;
  ScriptValue name;
  while (enumerator.Next(name)) {
    names += std::string(GetValueString(name)) + " ";
    FreeValue(name);
  }
  EXPECT_EQ(names, "9 10 zeta alpha shared 0 1 inherited ");
  EXPECT_EQ(TextOf(Call(Global("Object"), "keys", {array})), "9,10,zeta,alpha,shared,0,1");
  ScriptValue number = New("Number", {MakeRealValue(4)});
  EXPECT_EQ(TextOf(Call(Global("Object"), "getOwnPropertyNames", {number})), "");
}

TEST_F(ObjectRuntimeTest, ObjectFunctionsDefineFreezeAndDescribe) {
  ScriptValue object = Call(Global("Object"), "create", {MakeObjectValue(nullptr)});
  EXPECT_EQ(object.object->prototype, nullptr);
  ScriptValue attributes = New("Object");
  attributes.object->AddReal("value", 4, PROP_ALL);
  attributes.object->AddBool("enumerable", true, PROP_ALL);
  Call(Global("Object"), "defineProperty", {object, Text("x"), attributes});
  ScriptValue described = Call(Global("Object"), "getOwnPropertyDescriptor", {object, Text("x")});
  ScriptValue writable;
  GetPropertyValue(described.object, writable, "writable");
  EXPECT_EQ(writable.real, 0.0);
  EXPECT_FALSE(PutProperty(object.object, MakeRealValue(5), "x", false));
  EXPECT_EQ(Thrown([&] { PutProperty(object.object, MakeRealValue(5), "x", true); }), "TypeError: NoMessage");

  ScriptValue plain = New("Object");
  plain.object->AddReal("a", 1, PROP_ALL);
  Call(Global("Object"), "freeze", {plain});
  EXPECT_EQ(Call(Global("Object"), "isFrozen", {plain}).real, 1.0);
  EXPECT_EQ(Call(Global("Object"), "isExtensible", {plain}).real, 0.0);
  EXPECT_EQ(TextOf(Call(plain, "toString")), "[object Object]");
  EXPECT_EQ(TextOf(Call(MakeObjectValue(ObjectPrototype), "toString")), "[object [[Object]]]");
  EXPECT_EQ(Call(plain, "propertyIsEnumerable", {Text("a")}).Kind(), KIND_REAL);
}

TEST_F(ObjectRuntimeTest, AccessorPropertiesFromDescriptorsAndArgumentsObjects) {
  ScriptValue object = New("Object");
  ScriptValue attributes = New("Object");
  attributes.object->AddValue("get", Method(AnswerMethod), PROP_ALL);
  Call(Global("Object"), "defineProperty", {object, Text("answer"), attributes});
  methodAnswer = MakeRealValue(42);
  ScriptValue read = MakeUndefinedValue();
  GetPropertyValueCopy(object.object, read, "answer");
  EXPECT_EQ(read.real, 42.0);
  // Data and accessor halves together describe nothing.
  attributes.object->AddReal("value", 1, PROP_ALL);
  EXPECT_EQ(Thrown([&] { Call(Global("Object"), "defineProperty", {object, Text("mixed"), attributes}); }),
            "TypeError: NoMessage");

  ScriptValue function = Method(Double);
  function.object->AddReal("length", 3, 0);
  ScriptValue argument = MakeRealValue(7);
  ScriptValue arguments = MakeUndefinedValue();
  CreateArgumentsObject(arguments, static_cast<CScriptRef*>(function.object), 1, &argument, 0);
  Hold(arguments);
  ScriptValue length;
  GetPropertyValue(arguments.object, length, "length");
  EXPECT_EQ(length.real, 1.0);
  ScriptValue element;
  GetPropertyValue(arguments.object, element, "0");
  EXPECT_EQ(element.real, 7.0);
  GetPropertyValue(arguments.object, element, "2");  // inside the store: a declared, missing argument
  EXPECT_EQ(element.Kind(), KIND_UNDEFINED);
  GetProperty(arguments.object, element, "5");  // past the store: ordinary members, none
  EXPECT_EQ(element.Kind(), KIND_UNSET);
  PutProperty(arguments.object, MakeRealValue(9), "1", false);
  GetPropertyValue(arguments.object, element, "1");
  EXPECT_EQ(element.real, 9.0);
  ScriptValue callee;
  GetPropertyValue(arguments.object, callee, "callee");
  EXPECT_EQ(callee.object, function.object);
}

// ---------------------------------------------------------------------------
// Number, String, Math, Function

TEST_F(ObjectRuntimeTest, NumberTextForms) {
  const struct {
    double number;
    const char* method;
    ScriptValue argument;
    const char* text;
  } cases[] = {{255, "toString", MakeRealValue(16), "ff"},     {-255.5, "toString", MakeRealValue(2), "-11111111.1"},
               {0, "toString", MakeRealValue(36), "0"},        {1.5, "toFixed", MakeRealValue(2), "1.50"},
               {1e21, "toFixed", MakeRealValue(2), "1e+21"},  {123.456, "toExponential", MakeUndefinedValue(), "1.23456e+02"},
               {123, "toPrecision", MakeRealValue(5), "123.00"}, {123, "toPrecision", MakeRealValue(1), "1e+02"},
               {-5, "toPrecision", MakeRealValue(3), "-5.0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextOf(Call(MakeRealValue(c.number), c.method, {c.argument})), c.text) << c.method;
  }
  EXPECT_EQ(TextOf(Call(MakeRealValue(255), "toString", {MakeRealValue(16), MakeRealValue(1)})), "255");
  EXPECT_EQ(Thrown([&] { Call(MakeRealValue(1), "toFixed", {MakeRealValue(21)}); }),
            "RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20");
  EXPECT_EQ(Thrown([&] { Call(MakeRealValue(1), "toString", {MakeRealValue(37)}); }),
            "RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive.");
}

TEST_F(ObjectRuntimeTest, StringMethodsCountUtf16Units) {
  ScriptValue object = New("String", {Text("h\xC3\xA9llo")});
  ScriptValue length;
  GetPropertyValue(object.object, length, "length");
  EXPECT_EQ(length.real, 5.0);
  ScriptValue unit;
  GetPropertyValue(object.object, unit, "1");
  EXPECT_EQ(TextOf(unit), "\xC3\xA9");
  GetPropertyValue(object.object, unit, "01");
  EXPECT_EQ(unit.Kind(), KIND_UNSET);
  EXPECT_EQ(Call(Text("a\xF0\x9F\x98\x80"), "charCodeAt", {MakeRealValue(1)}).real, double(0xD83D));
  EXPECT_EQ(TextOf(Call(Global("String"), "fromCharCode", {MakeRealValue(0xD83D), MakeRealValue(0xDE00)})),
            "\xF0\x9F\x98\x80");
  EXPECT_EQ(TextOf(Call(Global("String"), "fromCharCode", {MakeRealValue(0x41), MakeRealValue(0), MakeRealValue(0x42)})),
            "A");
  EXPECT_EQ(TextOf(Call(Text("abcdef"), "slice", {MakeRealValue(-2)})), "ef");
  EXPECT_EQ(TextOf(Call(Text("abcdef"), "substring", {MakeRealValue(4), MakeRealValue(1)})), "bcd");
  EXPECT_EQ(Call(Text("abcdef"), "lastIndexOf", {Text("c"), MakeRealValue(-1)}).real, -1.0);
  EXPECT_EQ(TextOf(Call(Text("\x0B stra\xC3\x9F" "e \xC3\xA9 "), "trim")), "\x0B stra\xC3\x9F" "e \xC3\xA9");
  EXPECT_EQ(TextOf(Call(Text("stra\xC3\x9F" "e \xC3\xA9"), "toUpperCase")), "STRA\xC3\x9F" "E \xC3\x89");
  EXPECT_EQ(Thrown([&] { Call(MakeObjectValue(StringPrototype), "toString"); }), "TypeError: NoMessage");
}

TEST_F(ObjectRuntimeTest, MathPowAndRoundEdges) {
  ScriptValue math = Global("Math");
  const struct {
    double x, y, answer;
  } powers[] = {{kNaN, 0, 1},        {1, kInf, kNaN},  {-1, -kInf, kNaN}, {-8, 1.0 / 3, kNaN},
                {-0.0, -3, -kInf},   {-0.0, -2, kInf}, {-2, 1e10, kNaN},  {-kInf, 1e10, kInf}, {2, 10, 1024}};
  for (const auto& c : powers) {
    const double answer = Call(math, "pow", {MakeRealValue(c.x), MakeRealValue(c.y)}).real;
    if (std::isnan(c.answer)) EXPECT_TRUE(std::isnan(answer)) << c.x << " ** " << c.y;
    else EXPECT_EQ(answer, c.answer) << c.x << " ** " << c.y;
  }
  const double rounds[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.4, 0}, {3000000000.0, 0}};
  for (const auto& r : rounds) EXPECT_EQ(Call(math, "round", {MakeRealValue(r[0])}).real, r[1]) << r[0];
  EXPECT_TRUE(std::isnan(Call(math, "max", {MakeRealValue(5), MakeRealValue(kNaN), MakeRealValue(7)}).real));
  EXPECT_EQ(Call(math, "min").real, kInf);
}

TEST_F(ObjectRuntimeTest, FunctionCallApplyAndBind) {
  ScriptValue doubler = Method(Double);
  EXPECT_EQ(Call(doubler, "call", {MakeUndefinedValue(), MakeRealValue(4)}).real, 8.0);
  EXPECT_EQ(Call(doubler, "apply", {MakeUndefinedValue(), ArrayOf({5})}).real, 10.0);
  EXPECT_EQ(Thrown([&] { Call(doubler, "apply", {MakeUndefinedValue(), MakeRealValue(3)}); }),
            "TypeError: Second argument to Function.prototype.apply is not an object");
  doubler.object->AddReal("length", 3, 0);
  ScriptValue bound = Call(doubler, "bind", {MakeUndefinedValue(), MakeRealValue(1), MakeRealValue(2)});
  ScriptValue length;
  GetPropertyValue(bound.object, length, "length");
  EXPECT_EQ(length.real, 1.0);
  EXPECT_EQ(Thrown([&] {
              ScriptValue caller = MakeUndefinedValue();
              GetPropertyValueCopy(bound.object, caller, "caller");
            }),
            "TypeError: NoMessage");
}

// ---------------------------------------------------------------------------
// JSON

// A replacer that drops the member "drop" and doubles numbers.
void Replacer(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 2) return;
  const char* key = GetValueString(args[0]);
  if (key != nullptr && std::strcmp(key, "drop") == 0) {
    AssignValueUndefined(result);
  } else if (args[1].Kind() == KIND_REAL) {
    AssignValueReal(result, args[1].real * 2);
  } else {
    CopyValue(result, args[1]);
  }
}

TEST_F(ObjectRuntimeTest, JsonParseBuildsObjectsAndArrays) {
  ScriptValue json = Global("JSON");
  ScriptValue parsed = Call(json, "parse", {Text("{\"a\": [1, 2, {\"b\": true}], \"s\": \"x\"}")});
  ScriptValue a;
  GetPropertyValue(parsed.object, a, "a");
  ASSERT_EQ(a.Kind(), KIND_OBJECT);
  EXPECT_EQ(ArrayObjectLength(a.object), 3);
  ScriptValue b;
  GetPropertyValue(ArrayObjectElement(a.object, 2)->object, b, "b");
  EXPECT_EQ(b.real, 1.0);
  EXPECT_EQ(Call(json, "parse", {Text("null")}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(Call(json, "parse", {MakeRealValue(12)}).real, 12.0);
  EXPECT_EQ(Thrown([&] { Call(json, "parse", {Text("")}); }), "SyntaxError: JSON.parse - error parsing input data");
  EXPECT_EQ(Thrown([&] { Call(json, "parse", {Text("[1, 2] x")}); }),
            "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 7 of input");
  // Nesting deeper than the reader allows is refused, not followed.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(Thrown([&] { Call(json, "parse", {Text(deep.c_str())}); }).rfind("SyntaxError: JSON.parse - ", 0), 0u);
}

TEST_F(ObjectRuntimeTest, JsonStringifyWithReplacerIndentAndCycles) {
  ScriptValue json = Global("JSON");
  ScriptValue object = New("Object");
  object.object->AddReal("x", 1, PROP_ALL);
  object.object->AddReal("drop", 2, PROP_ALL);
  object.object->AddReal("hidden", 3, PROP_WRITABLE);
  object.object->AddString("[[internal]]", "no", PROP_ALL);
  object.object->AddValue("list", ArrayOf({1, 2}), PROP_ALL);
  EXPECT_EQ(TextOf(Call(json, "stringify", {object})), "{ \"x\": 1.000000, \"drop\": 2.000000, \"list\": [ 1.000000, 2.000000 ] }");
  EXPECT_EQ(TextOf(Call(json, "stringify", {object, Method(Replacer)})),
            "{ \"x\": 2.000000, \"list\": [ 2.000000, 4.000000 ] }");
  ScriptValue keys = MakeUndefinedValue();
  ScriptValue names[1] = {Text("x")};
  NewArrayBuiltin(keys, nullptr, nullptr, 1, names);
  FreeValue(names[0]);
  EXPECT_EQ(TextOf(Call(json, "stringify", {object, Hold(keys), MakeRealValue(2)})), "{\n  \"x\": 1.000000\n}");
  EXPECT_EQ(TextOf(Call(json, "stringify", {MakeUndefinedValue()})), "null");
  EXPECT_EQ(TextOf(Call(json, "stringify", {Text("q\"")})), "\"q\\\"\"");

  object.object->AddValue("self", object, PROP_ALL);
  EXPECT_EQ(Thrown([&] { Call(json, "stringify", {object}); }),
            "TypeError: JSON.stringify cannot write a cyclic structure");
}

// ---------------------------------------------------------------------------
// Regular expressions

TEST_F(ObjectRuntimeTest, RegExpFlagsCapturesAndByteIndices) {
  ScriptValue regexp = New("RegExp", {Text("(\\w)(x)?(\\d+)"), Text("mig")});
  EXPECT_EQ(TextOf(Call(regexp, "toString")), "/(\\w)(x)?(\\d+)/gim");
  ScriptValue match = Call(regexp, "exec", {Text("\xC3\xA9 a12 b7")});
  ASSERT_EQ(match.Kind(), KIND_OBJECT);
  ScriptValue index;
  GetPropertyValue(match.object, index, "index");
  EXPECT_EQ(index.real, 3.0);  // after the two bytes of the accented letter and a space
  EXPECT_EQ(ArrayObjectLength(match.object), 4);
  EXPECT_EQ(TextOf(*ArrayObjectElement(match.object, 0)), "a12");
  EXPECT_EQ(TextOf(*ArrayObjectElement(match.object, 2)), "");  // below the pair count, took no part
  EXPECT_EQ(TextOf(*ArrayObjectElement(match.object, 3)), "12");
  ScriptValue lastIndex;
  GetPropertyValue(regexp.object, lastIndex, "lastIndex");
  EXPECT_EQ(lastIndex.real, 6.0);
  // Global: the next exec goes on from lastIndex.
  EXPECT_EQ(TextOf(*ArrayObjectElement(Call(regexp, "exec", {Text("\xC3\xA9 a12 b7")}).object, 0)), "b7");
  EXPECT_EQ(Call(regexp, "exec", {Text("\xC3\xA9 a12 b7")}).Kind(), KIND_NULL);
  EXPECT_EQ(Call(New("RegExp", {Text("A"), Text("i")}), "test", {Text("xa")}).real, 1.0);

  EXPECT_EQ(Thrown([&] { New("RegExp", {Text("a"), Text("gg")}); }), "SyntaxError: malformed flags in RegExp");
  EXPECT_EQ(Thrown([&] { New("RegExp", {Text("(a")}); }).rfind("SyntaxError: missing )", 0), 0u);
  EXPECT_EQ(Thrown([&] { New("RegExp", {regexp, Text("g")}); }),
            "TypeError: flags is not undefined at RegExp construction");
  ScriptValue copy = New("RegExp", {regexp});
  EXPECT_EQ(TextOf(Call(copy, "toString")), "/(\\w)(x)?(\\d+)/gim");
}

TEST_F(ObjectRuntimeTest, CatastrophicPatternsGiveUpAsNoMatch) {
  ScriptValue regexp = New("RegExp", {Text("(a+)+$")});
  const std::string subject = std::string(40, 'a') + "!";
  EXPECT_EQ(Call(regexp, "test", {Text(subject.c_str())}).real, 0.0);
  EXPECT_EQ(Call(Text(subject.c_str()), "search", {regexp}).real, -1.0);
}

TEST_F(ObjectRuntimeTest, StringPatternMethods) {
  ScriptValue global = New("RegExp", {Text("a*"), Text("g")});
  EXPECT_EQ(TextOf(Call(Text("baac"), "match", {global})), ",aa,,");
  EXPECT_EQ(Call(Text("xyz"), "match", {New("RegExp", {Text("q"), Text("g")})}).Kind(), KIND_NULL);
  EXPECT_EQ(TextOf(Call(Text("a-b-c"), "replace", {Text("-"), Text("[$&$`$'$$$1$]")})), "a[-ab-c$$1$]b-c");
  EXPECT_EQ(TextOf(Call(Text("a1b22"), "replace", {New("RegExp", {Text("(\\d)(\\d)?"), Text("g")}), Text("<$2$1>")})),
            "a<1>b<22>");
  EXPECT_EQ(TextOf(Call(Text("x1y2"), "replace", {New("RegExp", {Text("\\d"), Text("g")}), Method(DescribeMatch)})),
            "x<1@1>y<2@3>");
  EXPECT_EQ(Call(Text("\xC3\xA9" "b"), "search", {Text("b")}).real, 2.0);
  EXPECT_EQ(TextOf(Call(Text("a,b,c,"), "split", {Text(",")})), "a,b,c,");
  EXPECT_EQ(ArrayObjectLength(Call(Text("a,b,c,"), "split", {Text(","), MakeRealValue(2)}).object), 2);
  EXPECT_EQ(ArrayObjectLength(Call(Text("a,b,c,"), "split", {Text(","), MakeRealValue(0)}).object), 0);
  EXPECT_EQ(ArrayObjectLength(Call(Text("abc"), "split").object), 1);
  EXPECT_EQ(TextOf(Call(Text("a1b2c"), "split", {New("RegExp", {Text("(\\d)")})})), "a,1,b,2,c");
  EXPECT_EQ(ArrayObjectLength(Call(Text(""), "split", {New("RegExp", {Text("x*")})}).object), 0);
  EXPECT_EQ(ArrayObjectLength(Call(Text(""), "split", {New("RegExp", {Text("x")})}).object), 1);
}

// ---------------------------------------------------------------------------
// Dates

TEST_F(ObjectRuntimeTest, DateArithmeticParsingAndIsoText) {
  ScriptValue date = Global("Date");
  auto utc = [&](std::vector<ScriptValue> parts) { return Call(date, "UTC", std::move(parts)).real; };
  auto iso = [&](double time) { return TextOf(Call(New("Date", {MakeRealValue(time)}), "toISOString")); };
  EXPECT_EQ(iso(utc({MakeRealValue(2020), MakeRealValue(0)})), "2020-01-01T00:00:00.000Z");
  EXPECT_EQ(iso(utc({MakeRealValue(99), MakeRealValue(11), MakeRealValue(31)})), "1999-12-31T00:00:00.000Z");
  EXPECT_EQ(iso(utc({})), "1900-01-01T00:00:00.000Z");
  EXPECT_EQ(iso(utc({MakeRealValue(2020), MakeRealValue(2), MakeRealValue(1)})), "2020-03-01T00:00:00.000Z");
  EXPECT_EQ(iso(utc({MakeRealValue(2021), MakeRealValue(-1)})), "2020-12-01T00:00:00.000Z");
  EXPECT_EQ(iso(utc({MakeRealValue(2020), MakeRealValue(12)})), "2021-01-01T00:00:00.000Z");
  EXPECT_EQ(iso(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(iso(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(iso(utc({MakeRealValue(2020), MakeRealValue(2), MakeRealValue(1), MakeRealValue(12), MakeRealValue(34),
                     MakeRealValue(56), MakeRealValue(789)})),
            "2020-03-01T12:34:56.789Z");

  const struct {
    const char* text;
    const char* iso;
  } parsed[] = {{"2020-01-01T00:00:00:000+01:00", "2019-12-31T23:00:00.000Z"},
                {"2020-01-01T00:00:00.000Z", "2020-01-01T00:00:00.000Z"},
                {"2020", "2020-01-01T00:00:00.000Z"},
                {"x2020", "1970-01-01T00:00:00.000Z"},
                {"2020-0x", "2020-01-01T00:00:00.000Z"}};
  for (const auto& p : parsed) EXPECT_EQ(iso(Call(date, "parse", {Text(p.text)}).real), p.iso) << p.text;

  EXPECT_EQ(Thrown([&] { Call(New("Date"), "getFullYear"); }), "ReferenceError: unimplemented function");
  for (double bad : {kNaN, kInf, 9e15}) {
    EXPECT_EQ(Thrown([&] { iso(bad); }), "RangeError: Invalid time value") << bad;
  }
  EXPECT_EQ(std::fmod(Call(date, "now").real, 1000.0), 0.0);
}

TEST_F(ObjectRuntimeTest, FuzzBodyReadsBackWhatItWritesForBadAndGoodTexts) {
  const std::string inputs[] = {"{\"a\": [1, 2.5, {\"b\": true}], \"s\": \"x\\u00e9\"}", "(a+)+$", "[[[[]]]]",
                                "", "{", "\"\\ud800\"", "[1,,2]", "(?<", "\xff\xfe", std::string(3000, '[')};
  for (const std::string& input : inputs) {
    EXPECT_TRUE(RunObjectRuntimeInput(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << input;
    EXPECT_FALSE(ExceptionPending);
  }
}

TEST_F(ObjectRuntimeTest, GlobalFunctionsAndTheBuiltinNamespace) {
  const struct {
    const char* function;
    ScriptValue argument;
    ScriptValue radix;
    double answer;
  } cases[] = {{"parseInt", Text("0x1F"), MakeUndefinedValue(), 31}, {"parseInt", Text("1F"), MakeRealValue(16), 31},
               {"parseInt", Text("08"), MakeUndefinedValue(), 8},    {"parseInt", Text("-42px"), MakeUndefinedValue(), -42},
               {"parseInt", Text(""), MakeUndefinedValue(), kNaN},   {"parseInt", Text("1"), MakeRealValue(37), kNaN},
               {"parseInt", Text("4294967296"), MakeUndefinedValue(), 0},
               {"parseFloat", Text("3.5e2abc"), MakeUndefinedValue(), 350}, {"parseFloat", Text("1e400"), MakeUndefinedValue(), kNaN},
               {"isNaN", Text("abc"), MakeUndefinedValue(), 1},     {"isNaN", Text(""), MakeUndefinedValue(), 0},
               {"isFinite", Text("12"), MakeUndefinedValue(), 1},   {"isFinite", MakeRealValue(kInf), MakeUndefinedValue(), 0}};
  for (const auto& c : cases) {
    const double answer = Call(MakeObjectValue(global_), c.function, {c.argument, c.radix}).real;
    if (std::isnan(c.answer)) EXPECT_TRUE(std::isnan(answer)) << c.function;
    else EXPECT_EQ(answer, c.answer) << c.function;
  }

  // Built-ins registered before the set-up are members of "ts".
  ShutdownScriptRuntime();
  FreeBuiltinFunctions();
  AddBuiltinFunction("twice", Double, 1, 0);
  InitScriptRuntime();
  ScriptValue space = Global("ts");
  EXPECT_EQ(Call(space, "twice", {MakeRealValue(4)}).real, 8.0);
  ScriptValue twice;
  GetProperty(space.object, twice, "twice");
  EXPECT_EQ(twice.flags, PROP_ENUMERABLE);
  ScriptValue length;
  GetPropertyValue(twice.object, length, "length");
  EXPECT_EQ(length.real, 1.0);
  EXPECT_EQ(global_->scopeLink, space.object);
  FreeBuiltinFunctions();
}

TEST_F(ObjectRuntimeTest, TheResourceObjectNamesEveryResourceByIndex) {
  const int room = Room_Add();
  const std::string roomName = GetRoomName(room);
  auto* sameName = new Shader();
  sameName->name = roomName.c_str();
  auto* glow = new Shader();
  glow->name = "sh_glow";
  Shader_Add(glow);
  const int32_t shared = Shader_Add(sameName);
  InitResourceObject();
  ScriptValue resources = Global("resource");
  ScriptValue index;
  GetPropertyValue(resources.object, index, "sh_glow");
  EXPECT_EQ(index.real, 0.0);
  EXPECT_EQ(index.flags, PROP_ENUMERABLE);
  GetPropertyValue(resources.object, index, roomName.c_str());
  EXPECT_EQ(index.real, double(shared)) << "the later kind replaces the room of the same name";
  Shader_DeleteAll();
  Room_FreeAll();
}

// ---------------------------------------------------------------------------
// Hooks of compiled code

TEST_F(ObjectRuntimeTest, TypeOfNewAndInstanceOf) {
  ScriptValue null = MakeUndefinedValue();
  null.kind = KIND_NULL;
  const struct {
    ScriptValue value;
    const char* name;
  } cases[] = {{MakeObjectValue(NewStruct()), "object"}, {Method(Double), "function"}, {MakeUnsetValue(), "undefined"},
               {MakeInt64Value(3), "number"}, {null, "object"}, {MakeBoolValue(false), "boolean"}};
  for (const auto& c : cases) {
    ScriptValue value = c.value;
    ScriptValue result = MakeUndefinedValue();
    TypeOfBuiltin(result, nullptr, nullptr, 1, &value);
    EXPECT_EQ(TextOf(Hold(result)), c.name);
  }
  ScriptValue unset = MakeUnsetValue();
  ScriptValue result = MakeUndefinedValue();
  EXPECT_EQ(Thrown([&] { NewBuiltin(result, nullptr, nullptr, 1, &unset); }),
            "ReferenceError: Trying to find a constructor which does not exist");
  ScriptValue number = MakeRealValue(1);
  EXPECT_EQ(Thrown([&] { NewBuiltin(result, nullptr, nullptr, 1, &number); }),
            "TypeError: Trying to construct something which isn't an object");
  ScriptValue pair[2] = {Global("Array"), ArrayOf({1})};
  InstanceOfBuiltin(result, nullptr, nullptr, 2, pair);
  EXPECT_EQ(result.real, 1.0);
  pair[1] = MakeRealValue(1);
  InstanceOfBuiltin(result, nullptr, nullptr, 2, pair);
  EXPECT_EQ(result.real, 0.0);
  pair[0] = Method(Double);  // no prototype object in hidden slot 0
  pair[1] = MakeObjectValue(NewStruct());
  EXPECT_EQ(Thrown([&] { InstanceOfBuiltin(result, nullptr, nullptr, 2, pair); }),
            "TypeError: Left-hand side of instanceof is not an object");
}

TEST_F(ObjectRuntimeTest, ArrayLiteralsCopyTheirValues) {
  ScriptValue source = Text("kept");
  ScriptValue values[3] = {MakeRealValue(1), source, MakeRealValue(3)};
  ScriptValue array = MakeUndefinedValue();
  NewTSLArrayBuiltin(array, nullptr, nullptr, 3, values);
  AssignValueString(source, "changed");
  EXPECT_EQ(ArrayRowLength(array, 0), 3);
  EXPECT_STREQ(GetValueString(array.array->rows[0].elements[1]), "kept");
  FreeValue(array);
  FreeValue(source);
}

TEST_F(ObjectRuntimeTest, ForInWalksEnumerableNamesAndEndsWithUndefined) {
  ScriptValue object = New("Object");
  object.object->AddReal("a", 1, PROP_ALL);
  object.object->AddReal("b", 2, PROP_WRITABLE);
  ScriptValue iterator = MakeUndefinedValue();
  GC_SetEnabled(true);
  EXPECT_TRUE(GC_CollectUnreachable(object.object)) << "held by the test alone";
  ForInIteratorBuiltin(iterator, nullptr, nullptr, 1, &object);
  ASSERT_EQ(iterator.Kind(), KIND_ITERATOR);
  EXPECT_FALSE(GC_CollectUnreachable(object.object)) << "the running enumeration keeps it";
  GC_SetEnabled(false);
  std::string names;
  for (;;) {
    ScriptValue name = MakeUndefinedValue();
    ForInIteratorGetNextBuiltin(name, nullptr, nullptr, 1, &iterator);
    if (name.Kind() == KIND_UNDEFINED) break;
    names += TextOf(name);
    FreeValue(name);
  }
  EXPECT_EQ(names, "a");
  ScriptValue scratch = MakeUndefinedValue();
  ForInIteratorDeleteBuiltin(scratch, nullptr, nullptr, 1, &iterator);
  ScriptValue undefined = MakeUndefinedValue();
  ForInIteratorBuiltin(iterator, nullptr, nullptr, 1, &undefined);
  EXPECT_EQ(iterator.Kind(), KIND_UNDEFINED);
}

TEST_F(ObjectRuntimeTest, ScriptExecuteCallsAMethodValueWhereTheDataFileTurnsThemOn) {
  EnsureBuiltinsRegistered();
  int index = -1;
  if (!FindFunctionIndex("script_execute", &index)) RegisterResourceFunctions();
  ScriptValue math = Global("Math");
  ScriptValue max = MakeUndefinedValue();
  GetPropertyValueCopy(math.object, max, "max");
  Hold(max);
  GameObjectRuntimeOn = true;
  const double called = CallBuiltin("script_execute", {Arg(max), Arg(3), Arg(7)}).Real();
  GameObjectRuntimeOn = false;
  EXPECT_EQ(7, called);
  // Without method values the object is read as a script index, and no
  // script has it.
  CallBuiltin("script_execute", {Arg(max), Arg(3), Arg(7)});
  EXPECT_TRUE(GameErrorOccurred);
}

}  // namespace
