// The compiled game's entry points into the runtime: built-in and extension
// calls, the stack-trace chain with debug_get_callstack, event code records,
// and the small helpers the compiled code and the interpreter share.
#include "runtime/Code/CallBuiltin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Code/Arguments.h"
#include "runtime/Function/ActionFlags.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Code/CompiledCodeHelpers.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Run/CurrentEvent.h"
#include "tests/unit/ByteBufferTestSupport.h"
#include "tests/unit/TargetTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

// What the test built-ins saw.
struct Observed {
  uint32_t resultKind = 0;
  int32_t argc = -1;
  std::vector<std::string> names;  // CurrentBuiltinName at each point of interest
  int32_t stringRefcount = -1;
  double sum = 0.0;
};
Observed seen;

void F_Observe(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  seen.resultKind = result.kind;
  seen.argc = argc;
  seen.names.push_back(CurrentBuiltinName);
  for (int32_t i = 0; i < argc; ++i) {
    if (args[i].Kind() == KIND_STRING) seen.stringRefcount = args[i].string->refcount.load();
    if (args[i].Kind() == KIND_REAL) seen.sum += args[i].real;
  }
  AssignValueReal(result, 42.0);
}

int InnerIndex();

// Calls test_inner with its own first argument, then reads that argument as
// a number: the outer built-in's name must be current again for the message.
void F_Outer(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  ScriptValue* pointers[1] = {&args[0]};
  ScriptValue inner = MakeUndefinedValue();
  CallBuiltin(self, other, inner, 1, InnerIndex(), pointers);
  seen.names.push_back(CurrentBuiltinName);
  AssignValueReal(result, inner.real);
}

void F_Inner(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  seen.names.push_back(CurrentBuiltinName);
  AssignValueReal(result, KVGR(args, 0));
}

int IndexOf(const char* name, BuiltinFunction handler) {
  int index = -1;
  if (!FindFunctionIndex(name, &index)) {
    AddBuiltinFunction(name, handler, -1, 0);
    FindFunctionIndex(name, &index);
  }
  return index;
}
int InnerIndex() { return IndexOf("test_inner", F_Inner); }

class CallBuiltinTest : public ::testing::Test {
 protected:
  void SetUp() override { seen = Observed(); }
};

TEST_F(CallBuiltinTest, ReleasesTheOldResultAndLendsTheArguments) {
  const int index = IndexOf("test_observe", F_Observe);
  ScopedValue text("borrowed");
  ScriptValue number = MakeRealValue(1.5);
  ScriptValue* pointers[2] = {&text.value, &number};
  ScopedValue result("old result");
  SharedString* oldResult = result.value.string;
  AddRefSharedString(oldResult);

  CallBuiltin(nullptr, nullptr, result.value, 2, index, pointers);
  EXPECT_EQ(seen.resultKind, uint32_t(KIND_UNDEFINED));
  EXPECT_EQ(seen.argc, 2);
  EXPECT_EQ(seen.stringRefcount, 1);  // no reference added for the call
  EXPECT_EQ(text.value.string->refcount.load(), 1);
  EXPECT_EQ(oldResult->refcount.load(), 1);  // the call dropped the result's reference
  UnrefSharedString(oldResult);
  EXPECT_EQ(result.value.real, 42.0);
  EXPECT_EQ(seen.names, std::vector<std::string>{"test_observe"});
  EXPECT_STREQ(CurrentBuiltinName, "");

  // No arguments: the result is still made undefined first.
  AssignValueString(result.value, "again");
  CallBuiltin(nullptr, nullptr, result.value, 0, index, nullptr);
  EXPECT_EQ(seen.resultKind, uint32_t(KIND_UNDEFINED));
  EXPECT_EQ(seen.argc, 0);
}

TEST_F(CallBuiltinTest, LongArgumentListsArePassedWhole) {
  const int index = IndexOf("test_observe", F_Observe);
  std::vector<ScriptValue> values;
  std::vector<ScriptValue*> pointers;
  for (int i = 1; i <= 40; ++i) values.push_back(MakeRealValue(i));
  for (ScriptValue& value : values) pointers.push_back(&value);
  ScriptValue result = MakeUndefinedValue();
  CallBuiltin(nullptr, nullptr, result, 40, index, pointers.data());
  EXPECT_EQ(seen.argc, 40);
  EXPECT_EQ(seen.sum, 820.0);
}

TEST_F(CallBuiltinTest, NestedCallsNameTheBuiltinThatRuns) {
  CurrentBuiltinName = "";
  const int outer = IndexOf("test_outer", F_Outer);
  ScopedValue notANumber("x");
  ScriptValue* pointers[1] = {&notANumber.value};
  ScriptErrorCapture errors;
  ScriptValue result = MakeUndefinedValue();
  CallBuiltin(nullptr, nullptr, result, 1, outer, pointers);
  EXPECT_EQ(seen.names, (std::vector<std::string>{"test_inner", "test_outer"}));
  EXPECT_NE(errors.Message().find("test_inner"), std::string::npos) << errors.Message();
  EXPECT_STREQ(CurrentBuiltinName, "");
}

// ---------------------------------------------------------------------------
// Stack trace and debug_get_callstack

StackTraceFrame* StackTraceHead = nullptr;
std::vector<std::string> callstackSeen;

std::vector<std::string> CallstackTexts() {
  ScopedValue result;
  F_DebugGetCallstack(result.value, nullptr, nullptr, 0, nullptr);
  std::vector<std::string> texts;
  const int32_t length = ArrayRowLength(result.value, 0);
  for (int32_t i = 0; i < length; ++i) {
    const ScriptValue* element = GetArrayElementPointer(result.value, i);
    texts.push_back(element->Kind() == KIND_STRING ? GetValueString(*element) : std::to_string(element->real));
  }
  return texts;
}

void Script_Move() {
  StackTraceScope trace(StackTraceHead, "tsl_Script_move");
  trace.SetLine(4);
  callstackSeen = CallstackTexts();
}

void Event_Step() {
  StackTraceScope trace(StackTraceHead, "tsl_Object_obj_player_Step_0");
  trace.SetLine(2);
  Script_Move();
  EXPECT_EQ(StackTraceHead, &trace.Frame());
}

TEST_F(CallBuiltinTest, CallstackListsTheFramesInnermostFirst) {
  GameStackTraceHead = &StackTraceHead;
  Event_Step();
  EXPECT_EQ(callstackSeen,
            (std::vector<std::string>{"tsl_Script_move:5", "tsl_Object_obj_player_Step_0:3", "0.000000"}));
  EXPECT_EQ(StackTraceHead, nullptr);
  {
    StackTraceScope builtinFrame(StackTraceHead, "instance_create", -1);
    EXPECT_EQ(CallstackTexts(), (std::vector<std::string>{"instance_create", "0.000000"}));
  }
  EXPECT_EQ(CallstackTexts(), std::vector<std::string>{"0.000000"});
  GameStackTraceHead = nullptr;
}

// ---------------------------------------------------------------------------
// Event code records

bool relativeFlagInEvent = true;
int eventRuns = 0;
void EventBody(CInstance*, CInstance*) {
  relativeFlagInEvent = ActionRelativeFlag;
  ++eventRuns;
}
const ScriptTableEntry kEventScripts[] = {
    {"tsl_Object_obj_a_Create_0", EventBody},
    {"tsl_Object_obj_a_Step_0", EventBody},
};

// An image with the event record at 0 ({0, data position}) and event data of
// nine words at 8 whose last word is the code index.
std::vector<uint8_t> EventImage(uint32_t dataPosition, uint32_t codeIndex) {
  std::vector<uint32_t> words = {0, dataPosition, 0, 0, 0, 0, 0, 0, 0, 0, codeIndex};
  std::vector<uint8_t> image(words.size() * 4);
  std::memcpy(image.data(), words.data(), image.size());
  return image;
}

TEST_F(CallBuiltinTest, EventCodeRunsWithTheRelativeFlagOff) {
  SetCompiledScriptTable(kEventScripts, 2);
  struct Case {
    const char* what;
    uint32_t dataPosition;
    bool hasCode;
  };
  const Case cases[] = {
      {"data inside the image", 8, true},
      {"no data", 0, false},
      {"data past the image's end", 12, false},
      {"data position far outside", 0xFFFFFFF0u, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<uint8_t> image = EventImage(test.dataPosition, 1);
    GameCodeChunk.image = image.data();
    GameCodeChunk.imageSize = uint32_t(image.size());
    CEvent event;
    EXPECT_TRUE(event.Load(image.data()));
    ASSERT_EQ(event.code != nullptr, test.hasCode);
    if (!test.hasCode) continue;
    EXPECT_STREQ(event.code->name, "tsl_Object_obj_a_Step_0");

    ActionRelativeFlag = true;
    eventRuns = 0;
    EXPECT_TRUE(event.Execute(nullptr, nullptr));
    EXPECT_EQ(eventRuns, 1);
    EXPECT_FALSE(relativeFlagInEvent);
    EXPECT_TRUE(ActionRelativeFlag);
    ActionRelativeFlag = false;
  }
  GameCodeChunk = CodeChunk();
  SetCompiledScriptTable(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Helpers

TEST_F(CallBuiltinTest, StackItemsBecomeValues) {
  uint8_t item[16] = {};
  const auto Put = [&item](const auto& number) {
    std::memset(item, 0, sizeof item);
    std::memcpy(item, &number, sizeof number);
  };
  struct Case {
    int32_t type;
    std::function<void()> fill;
    uint32_t kind;
    double real;
    size_t size;
  };
  const Case cases[] = {
      {STACK_ITEM_DOUBLE, [&] { Put(2.5); }, KIND_REAL, 2.5, 8},
      {STACK_ITEM_FLOAT, [&] { Put(1.25f); }, KIND_REAL, 1.25, 4},
      {STACK_ITEM_INT32, [&] { Put(int32_t(-7)); }, KIND_REAL, -7.0, 4},
      {STACK_ITEM_INT64, [&] { Put(int64_t(1) << 40); }, KIND_REAL, double(int64_t(1) << 40), 8},
      {STACK_ITEM_BOOL, [&] { Put(int32_t(1)); }, KIND_BOOL, 1.0, 4},
      {STACK_ITEM_VALUE, [&] { Put(MakeRealValue(3.0)); }, KIND_REAL, 3.0, 16},
      {STACK_ITEM_UNDEFINED, [&] {}, KIND_UNDEFINED, 0.0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.type);
    test.fill();
    ScriptValue value = MakeUnsetValue();
    EXPECT_EQ(StackItemToValue(value, test.type, item), item + test.size);
    EXPECT_EQ(value.kind, test.kind);
    if (test.kind != KIND_UNDEFINED) {
      EXPECT_EQ(value.real, test.real);
    }
  }

  ScopedValue text("on the stack");
  Put(text.value.string);
  ScriptValue borrowed = MakeUnsetValue();
  EXPECT_EQ(StackItemToValue(borrowed, STACK_ITEM_STRING, item), item + sizeof(SharedString*));
  EXPECT_STREQ(GetValueString(borrowed), "on the stack");
  EXPECT_EQ(text.value.string->refcount.load(), 1);

  ScriptValue untouched = MakeRealValue(9.0);
  EXPECT_EQ(StackItemToValue(untouched, 7, item), item + 4);
  EXPECT_EQ(untouched.real, 9.0);
}

TEST_F(CallBuiltinTest, SharedStringValuesAddAReference) {
  SharedString* record = SharedString_Create("stored");
  ScopedValue value("old");
  SetValueSharedString(value.value, record);
  EXPECT_EQ(value.value.string, record);
  EXPECT_EQ(record->refcount.load(), 2);
  UnrefSharedString(record);

  SetValueSharedString(value.value, nullptr);
  EXPECT_EQ(value.value.Kind(), KIND_STRING);
  EXPECT_EQ(value.value.string, nullptr);
  EXPECT_STREQ(EmptyText(), "");
}

TEST_F(CallBuiltinTest, RoomInstanceIdsForTheDebuggerLink) {
  TargetWorld world;
  world.AddObject(0, "obj_a");
  world.AddObject(3, "obj_b");
  CInstance* a = world.AddInstance(0);
  CInstance* b = world.AddInstance(3);

  ByteBuffer with;
  WriteRoomInstanceIds(with, true);
  EXPECT_EQ(with.Words(), (std::vector<uint32_t>{2, uint32_t(a->id), 0, uint32_t(b->id), 3}));
  ByteBuffer without;
  WriteRoomInstanceIds(without, false);
  EXPECT_EQ(without.Words(), std::vector<uint32_t>{0});
}

TEST_F(CallBuiltinTest, HashTableWalkVisitsEveryNodeOnce) {
  Hash<int> table(4);
  int values[6] = {0, 1, 2, 3, 4, 5};
  for (int& value : values) table.Insert(value * 4 + value % 2, &value);  // shared buckets
  HashTableIterator<int> walk(table);
  std::vector<int> seenValues;
  while (int* value = walk.Next()) seenValues.push_back(*value);
  std::sort(seenValues.begin(), seenValues.end());
  EXPECT_EQ(seenValues, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(walk.bucket, -1);
  EXPECT_EQ(walk.Next(), nullptr);
}

}  // namespace
