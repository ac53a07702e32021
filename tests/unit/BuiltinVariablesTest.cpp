// The name map, the built-in variable registry and the access to a variable
// of one instance by id.
#include "runtime/Variable/BuiltinVariables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Variable/NameHashMap.h"

namespace {

// Two texts with the same 31-bit hash, and one whose hash is 0 (the empty mark).
constexpr const char* kCollidingA = "var47053";
constexpr const char* kCollidingB = "var66952";
constexpr const char* kHashesToZero = "v153c019d";

TEST(HashTextTest, IsMurmurHash3WithBit31Cleared) {
  EXPECT_EQ(HashText("abc"), 0xB3DD93FAu & 0x7FFFFFFF);
  EXPECT_EQ(HashText(""), 0u);
  EXPECT_EQ(HashText(nullptr), 0u);
  EXPECT_EQ(HashText(kCollidingA), HashText(kCollidingB));
  EXPECT_EQ(HashText(kHashesToZero), 0u);
}

// ---------------------------------------------------------------------------
// NameHashMap

TEST(NameHashMapTest, StartsWithCapacity128AndThreshold76) {
  NameHashMap map;
  EXPECT_EQ(map.Capacity(), 128u);
  EXPECT_EQ(map.GrowThreshold(), 76u);
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_EQ(map.Find("x"), -1);
  EXPECT_EQ(map.FindByText("x"), -1);
  EXPECT_EQ(map.Find(nullptr), -1);
}

TEST(NameHashMapTest, FindComparesHashesOnlyAndFindByTextComparesTexts) {
  NameHashMap map(8);
  map.Insert(kCollidingA, 1);
  const int slot = map.Find(kCollidingA);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(map.ValueAt(slot), 1);
  // Same 31-bit hash: the same key to the hash-only lookup.
  EXPECT_EQ(map.Find(kCollidingB), slot);
  EXPECT_EQ(map.FindByText(kCollidingB), -1);

  map.Insert(kCollidingB, 2);
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_EQ(map.ValueAt(map.FindByText(kCollidingA)), 1);
  EXPECT_EQ(map.ValueAt(map.FindByText(kCollidingB)), 2);
}

TEST(NameHashMapTest, InsertReplacesOnlyTheSameKeyPointer) {
  NameHashMap map(8);
  static const char kName[] = "speed";
  const std::string copy = kName;
  map.Insert(kName, 1);
  map.Insert(kName, 5);  // the same pointer: value replaced
  EXPECT_EQ(map.Count(), 1u);
  EXPECT_EQ(map.ValueAt(map.Find(kName)), 5);
  map.Insert(copy.c_str(), 9);  // same text, other pointer: a second entry
  EXPECT_EQ(map.Count(), 2u);
}

TEST(NameHashMapTest, KeyWhoseHashIsZeroIsStoredAndFound) {
  NameHashMap map(8);
  map.Insert(kHashesToZero, 42);
  const int slot = map.FindByText(kHashesToZero);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(map.ValueAt(slot), 42);
  EXPECT_EQ(map.Find(kHashesToZero), slot);
}

TEST(NameHashMapTest, GrowsPastThresholdAndKeepsEveryEntry) {
  NameHashMap map(8);  // threshold 4
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("name" + std::to_string(i));
  for (int i = 0; i < 5; ++i) map.Insert(names[i].c_str(), i);
  // Growth is checked before an insertion: count 5 > threshold 4 only on the sixth.
  EXPECT_EQ(map.Capacity(), 8u);
  map.Insert(names[5].c_str(), 5);
  EXPECT_EQ(map.Capacity(), 16u);
  for (int i = 6; i < 200; ++i) map.Insert(names[i].c_str(), i);
  EXPECT_EQ(map.Count(), 200u);
  EXPECT_EQ(map.Capacity(), 512u);
  for (int i = 0; i < 200; ++i) {
    const int slot = map.FindByText(names[i].c_str());
    ASSERT_GE(slot, 0) << names[i];
    EXPECT_EQ(map.ValueAt(slot), i);
  }
  EXPECT_EQ(map.FindByText("name200"), -1);
}

TEST(NameHashMapTest, KeyAtWalksLiveSlotsInAscendingOrder) {
  NameHashMap map(16);
  const char* const names[] = {"alpha", "beta", "gamma", "delta"};
  for (int i = 0; i < 4; ++i) map.Insert(names[i], i);
  std::set<std::string> seen;
  int previousSlot = -1;
  for (int n = 0; n < 4; ++n) {
    const char* key = nullptr;
    const NameHashMap::Slot* slot = map.KeyAt(n, &key);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(key, nullptr);
    const int slotIndex = map.Find(key);
    EXPECT_GT(slotIndex, previousSlot);
    previousSlot = slotIndex;
    seen.insert(key);
  }
  EXPECT_EQ(seen.size(), 4u);
  const char* key = "unchanged";
  EXPECT_EQ(map.KeyAt(-1, &key), nullptr);
  EXPECT_EQ(map.KeyAt(4, &key), nullptr);
  EXPECT_STREQ(key, "unchanged");
}

// ---------------------------------------------------------------------------
// Registry

struct GetterCall {
  int calls = 0;
  CInstance* instance = nullptr;
  int32_t arrayIndex = 0;
};
GetterCall getterCall;
GetterCall setterCall;

bool GetNumber(CInstance* instance, int32_t arrayIndex, ScriptValue* result) {
  ++getterCall.calls;
  getterCall.instance = instance;
  getterCall.arrayIndex = arrayIndex;
  *result = MakeRealValue(12.5);
  return true;
}

double storedNumber = 0.0;
bool SetNumber(CInstance* instance, int32_t arrayIndex, ScriptValue* value) {
  ++setterCall.calls;
  setterCall.instance = instance;
  setterCall.arrayIndex = arrayIndex;
  storedNumber = value->real;
  return true;
}

CInstance* const kInstance = reinterpret_cast<CInstance*>(uintptr_t{0x4000});

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBuiltinVariableRegistry();
    getterCall = GetterCall();
    setterCall = GetterCall();
    storedNumber = 0.0;
    AddBuiltinVariable("x", GetNumber, SetNumber);
    AddBuiltinVariable("id", GetNumber, nullptr);
    AddBuiltinVariable(kCollidingA, GetNumber, nullptr);
  }
  void TearDown() override { FreeBuiltinVariables(); }
};

TEST_F(RegistryTest, RegistersInOrderAndFindsByName) {
  EXPECT_EQ(BuiltinVariableCount(), 3);
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"x", 0}, {"id", 1}, {kCollidingA, 2}, {"y", -1}, {"X", -1},
               // Shares kCollidingA's hash; the texts differ, so it is no
               // built-in.
               {kCollidingB, -1}, {"", -1}, {nullptr, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindBuiltinVariable(c.name), c.index) << (c.name ? c.name : "(null)");
  }
  const BuiltinVariableRecord* x = GetBuiltinVariableRecord(0);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->hasSetter, 1);
  EXPECT_EQ(GetBuiltinVariableRecord(1)->hasSetter, 0);
  EXPECT_EQ(GetBuiltinVariableRecord(3), nullptr);
}

TEST_F(RegistryTest, NamesOutsideTheTableAreUnknown) {
  const struct {
    int32_t index;
    const char* name;
  } cases[] = {{0, "x"},
               {1, "id"},
               {-1, "<unknown built-in variable>"},
               {3, "<unknown built-in variable>"},
               {9999, "<unknown built-in variable>"}};
  for (const auto& c : cases) EXPECT_STREQ(BuiltinVariableName(c.index), c.name) << c.index;
}

TEST_F(RegistryTest, RecordKeepsItsOwnCopyOfTheName) {
  char name[] = "direction";
  AddBuiltinVariable(name, GetNumber, nullptr);
  EXPECT_NE(BuiltinVariableName(3), name);
  EXPECT_STREQ(BuiltinVariableName(3), "direction");
}

TEST_F(RegistryTest, The501stRegistrationIsRefusedOnce) {
  std::vector<std::string> names;
  for (int i = BuiltinVariableCount(); i < MAX_BUILTIN_VARIABLES + 1; ++i) {
    names.push_back("v" + std::to_string(i));
  }
  HeadlessMode = true;  // no message box in tests
  testing::internal::CaptureStdout();
  for (const std::string& name : names) AddBuiltinVariable(name.c_str(), GetNumber, nullptr);
  const std::string log = testing::internal::GetCapturedStdout();
  HeadlessMode = false;

  EXPECT_EQ(BuiltinVariableCount(), MAX_BUILTIN_VARIABLES);
  size_t messages = 0;
  for (size_t at = log.find("INTERNAL ERROR: Adding too many variables"); at != std::string::npos;
       at = log.find("INTERNAL ERROR: Adding too many variables", at + 1)) {
    ++messages;
  }
  EXPECT_EQ(messages, 1u) << log;
  EXPECT_EQ(FindBuiltinVariable(names.back().c_str()), -1);
  EXPECT_EQ(FindBuiltinVariable("v499"), 499);
  ScriptValue result;
  EXPECT_TRUE(GetVariableBySlot(kInstance, 499, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 12.5);
}

TEST_F(RegistryTest, FreeEmptiesTheRegistry) {
  FreeBuiltinVariables();
  EXPECT_EQ(BuiltinVariableCount(), 0);
  EXPECT_EQ(FindBuiltinVariable("x"), -1);
  EXPECT_STREQ(BuiltinVariableName(0), "<unknown built-in variable>");
  ScriptValue result;
  EXPECT_FALSE(GetVariableBySlot(kInstance, 0, ARRAY_INDEX_NONE, &result));
  // Registration starts again at index 0.
  ResetBuiltinVariableRegistry();
  AddBuiltinVariable("y", GetNumber, nullptr);
  EXPECT_EQ(FindBuiltinVariable("y"), 0);
  EXPECT_EQ(FindBuiltinVariable("x"), -1);
}

TEST_F(RegistryTest, BuiltinAccessCallsGetterAndSetterWithInstanceAndIndex) {
  ScriptValue result;
  EXPECT_TRUE(GetVariableBySlot(kInstance, 0, MakeArrayIndex(1, 2), &result));
  EXPECT_EQ(getterCall.calls, 1);
  EXPECT_EQ(getterCall.instance, kInstance);
  EXPECT_EQ(getterCall.arrayIndex, 32002);
  EXPECT_EQ(result.Kind(), KIND_REAL);
  EXPECT_EQ(result.real, 12.5);

  ScriptValue value = MakeRealValue(3.0);
  EXPECT_TRUE(SetVariableBySlot(kInstance, 0, ARRAY_INDEX_NONE, &value));
  EXPECT_EQ(setterCall.calls, 1);
  EXPECT_EQ(setterCall.instance, kInstance);
  EXPECT_EQ(setterCall.arrayIndex, ARRAY_INDEX_NONE);
  EXPECT_EQ(storedNumber, 3.0);
}

TEST_F(RegistryTest, WritingReadOnlyBuiltinAnswersFalseAndChangesNothing) {
  ScriptValue value = MakeRealValue(3.0);
  EXPECT_FALSE(SetVariableBySlot(kInstance, 1, ARRAY_INDEX_NONE, &value));
  EXPECT_EQ(setterCall.calls, 0);
  EXPECT_EQ(value.real, 3.0);
}

TEST_F(RegistryTest, IdsThatNameNoVariableAnswerFalse) {
  // Between the count and 9,999, the unused range, and negative ids.
  const int32_t ids[] = {3, 9999, 10000, 99999, -1, INT32_MIN};
  for (int32_t id : ids) {
    SCOPED_TRACE(id);
    ScriptValue result = MakeRealValue(1.0);
    EXPECT_FALSE(GetVariableBySlot(kInstance, id, ARRAY_INDEX_NONE, &result));
    EXPECT_EQ(result.Kind(), KIND_UNSET);
    ScriptValue value = MakeRealValue(2.0);
    EXPECT_FALSE(SetVariableBySlot(kInstance, id, ARRAY_INDEX_NONE, &value));
  }
  EXPECT_EQ(getterCall.calls, 0);
  EXPECT_EQ(setterCall.calls, 0);
}

// ---------------------------------------------------------------------------
// Slot access on instances: a slot array, or members in the map

class SlotAccessTest : public RegistryTest {
 protected:
  // An instance sized for `slotCount` variables, with a slot array of that
  // many values when asked.
  static CInstance* MakeInstance(int32_t slotCount, bool withArray) {
    CInstance* instance = new CInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID, -1, false);
    instance->slotCount = instance->slotCapacity = slotCount;
    if (withArray) {
      instance->slots = static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(slotCount) * sizeof(ScriptValue), true));
      for (int32_t i = 0; i < slotCount; ++i) instance->slots[i] = MakeUnsetValue();
    }
    return instance;
  }
  void TearDown() override {
    for (CInstance* instance : instances_) delete instance;
    RegistryTest::TearDown();
  }
  CInstance* Keep(CInstance* instance) {
    instances_.push_back(instance);
    return instance;
  }
  std::vector<CInstance*> instances_;
};

TEST_F(SlotAccessTest, SlotArrayIsReadAndWrittenById) {
  CInstance* instance = Keep(MakeInstance(4, true));
  instance->slots[2] = MakeRealValue(8.0);

  ScriptValue result;
  EXPECT_TRUE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 2, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 8.0);

  ScriptValue value = MakeRealValue(6.0);
  EXPECT_TRUE(SetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 3, MakeArrayIndex(0, 1), &value));
  ASSERT_EQ(instance->slots[3].Kind(), KIND_ARRAY);
  EXPECT_TRUE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 3, MakeArrayIndex(0, 1), &result));
  EXPECT_EQ(result.real, 6.0);
  FreeValue(result);

  // A slot beyond the array is refused, never read or written.
  EXPECT_FALSE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 4, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.Kind(), KIND_UNSET);
  EXPECT_FALSE(SetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 40, ARRAY_INDEX_NONE, &value));
}

TEST_F(SlotAccessTest, MemberMapIsSearchedOnReadAndFilledOnWrite) {
  CInstance* instance = Keep(MakeInstance(1, false));
  ScriptValue result;
  EXPECT_FALSE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 7, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(instance->FindSlot(7), nullptr);  // a read never creates a member

  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, "hello");
  EXPECT_TRUE(SetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 7, ARRAY_INDEX_NONE, &value));
  ASSERT_NE(instance->FindSlot(7), nullptr);
  EXPECT_TRUE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE + 7, ARRAY_INDEX_NONE, &result));
  EXPECT_STREQ(GetValueString(result), "hello");
  EXPECT_EQ(result.string, value.string);  // shared, not copied
  FreeValue(result);
  FreeValue(value);
}

TEST_F(SlotAccessTest, InstanceWithoutSlotsReadsNothingAndIgnoresWrites) {
  CInstance* instance = Keep(MakeInstance(0, false));
  ScriptValue result;
  ScriptValue value = MakeRealValue(1.0);
  EXPECT_FALSE(GetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.Kind(), KIND_UNSET);
  EXPECT_TRUE(SetVariableBySlot(instance, VARIABLE_SLOT_ID_BASE, ARRAY_INDEX_NONE, &value));
  EXPECT_EQ(instance->FindSlot(0), nullptr);
  // No instance at all behaves the same.
  EXPECT_FALSE(GetVariableBySlot(nullptr, VARIABLE_SLOT_ID_BASE, ARRAY_INDEX_NONE, &result));
  EXPECT_TRUE(SetVariableBySlot(nullptr, VARIABLE_SLOT_ID_BASE, ARRAY_INDEX_NONE, &value));
}

// ---------------------------------------------------------------------------
// Direct-call forms

TEST(DirectCallTest, PackColourRGBAddsUnmaskedComponents) {
  const struct {
    int32_t red, green, blue, packed;
  } cases[] = {
      {255, 0, 0, 255},
      {0, 255, 0, 65280},
      {0, 0, 255, 16711680},
      {255, 255, 255, 16777215},
      {256, 0, 0, 256},    // components are not masked
      {-1, 0, 0, -1},
      {0, 0, 256, 16777216},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackColourRGB(c.red, c.green, c.blue), c.packed) << c.red << "," << c.green << "," << c.blue;
  }
}

TEST(DirectCallTest, CaptionAndSurfaceGoToTheDisplay) {
  WindowSetCaptionDirect("My Game");
  EXPECT_STREQ(Window_GetCaption(), "My Game");
  EXPECT_FALSE(SurfaceSetTargetDirect(3));  // no surfaces exist here
}

}  // namespace
