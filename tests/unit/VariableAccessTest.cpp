// Variable access by target (all instances, an instance id, an object with
// its descendants and the instances pending in the step's lists), the
// checked read's messages, the global object with its scope chain, and the
// global section of a saved game.
#include "runtime/Variable/VariableAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Base/ValueSave.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CompiledCodeHelpers.h"
#include "runtime/Function/Function_Maths.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/unit/ByteBufferTestSupport.h"
#include "tests/unit/TargetTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

// A built-in variable over the instance's x: which instance a target read or
// write reached is seen in the number.
bool GetProbe(CInstance* instance, int32_t, ScriptValue* result) {
  AssignValueReal(*result, instance->x);
  return true;
}
bool SetProbe(CInstance* instance, int32_t, ScriptValue* value) {
  instance->x = float(value->real);
  return true;
}

// An array-indexed built-in over one stored array: reads out of range record
// the failed access, as the element routines do.
ScriptValue probeArray;
bool GetProbeArray(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  return ReadVariableSlot(*result, probeArray, arrayIndex);
}
bool GetFailing(CInstance*, int32_t, ScriptValue*) { return false; }

int32_t probeId = -1;
int32_t probeArrayId = -1;
int32_t failingId = -1;

void RegisterProbes() {
  InitBuiltinVariables();
  AddBuiltinVariable("test_probe", GetProbe, SetProbe);
  AddBuiltinVariable("test_probe_array", GetProbeArray, nullptr);
  AddBuiltinVariable("test_failing", GetFailing, nullptr);
  probeId = FindBuiltinVariable("test_probe");
  probeArrayId = FindBuiltinVariable("test_probe_array");
  failingId = FindBuiltinVariable("test_failing");
}

class VariableAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    ClearVariableNameTables();
    InitVariableNameTables(3, 0, 0);
    GC_SetEnabled(false);
  }
  void TearDown() override {
    if (GlobalScope != nullptr) DisposeObject(GlobalScope, false);
    GlobalScope = nullptr;
    FreeGlobalVarFlags();
    ClearVariableNameTables();
  }

  // Marks every instance with its own number so reads tell them apart.
  static void Number(std::initializer_list<CInstance*> instances) {
    float n = 1.0f;
    for (CInstance* instance : instances) instance->x = n++;
  }

  double Read(int32_t target) {
    ScriptValue result = MakeUnsetValue();
    if (!GetVariableOfTarget(target, probeId, ARRAY_INDEX_NONE, &result)) return -1.0;
    return result.real;
  }

  TargetWorld world;
};

TEST_F(VariableAccessTest, ReadsTakeTheFirstInstanceTheTargetSelects) {
  CGameObject* parent = world.AddObject(0, "obj_parent");
  world.AddObject(1, "obj_child", parent);
  world.AddObject(2, "obj_pending_only");
  world.AddObject(3, "obj_pending_child", FindObjectByIndex(2));
  CInstance* sleeping = world.AddInstance(0);
  sleeping->SetDeactivated(true);
  CInstance* child = world.AddInstance(1);
  CInstance* destroyed = world.AddInstance(0);
  destroyed->instanceFlags |= INSTANCE_DESTROYED;
  CInstance* parentLive = world.AddInstance(0);
  CInstance* changed = world.AddInstance(0);
  changed->ChangeObject(3);  // joins obj_pending_child (a child of 2) at the end of the step
  Number({sleeping, child, destroyed, parentLive, changed});

  struct Case {
    const char* what;
    int32_t target;
    double value;  // -1: nothing found
  };
  const Case cases[] = {
      {"all: first live room instance", TARGET_ALL, 2},
      {"object: its descendants count", 1, 2},
      {"object: first live in its list", 0, 2},
      {"deactivated through its id", sleeping->id, 1},
      {"destroyed through its id", destroyed->id, -1},
      {"pending change through an ancestor", 2, 5},
      {"no such instance id", 500000, -1},
      {"no such object", 77, -1},
      {"noone", TARGET_NOONE, -1},
      {"self is not a target here", TARGET_SELF, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Read(test.target), test.value);
    EXPECT_EQ(VariableNotFound, test.value < 0);
  }
}

TEST_F(VariableAccessTest, WritesReachEverySelectedLiveInstance) {
  CGameObject* parent = world.AddObject(0, "obj_parent");
  world.AddObject(1, "obj_child", parent);
  world.AddObject(2, "obj_other");
  CInstance* own = world.AddInstance(0);
  CInstance* child = world.AddInstance(1);
  CInstance* sleeping = world.AddInstance(0);
  sleeping->SetDeactivated(true);
  CInstance* unrelated = world.AddInstance(2);
  CInstance* reactivated = world.AddInstance(2);
  reactivated->SetObjectIndex(1, false);  // of obj_child, not yet on its lists
  ReactivationList.AppendOnce(reactivated);

  ScriptValue seven = MakeRealValue(7.0);
  EXPECT_TRUE(SetVariableOfTarget(0, probeId, ARRAY_INDEX_NONE, &seven));
  EXPECT_EQ(own->x, 7.0f);
  EXPECT_EQ(child->x, 7.0f);
  EXPECT_EQ(reactivated->x, 7.0f);
  EXPECT_EQ(sleeping->x, 0.0f);
  EXPECT_EQ(unrelated->x, 0.0f);

  ScriptValue eight = MakeRealValue(8.0);
  EXPECT_TRUE(SetVariableOfTarget(sleeping->id, probeId, ARRAY_INDEX_NONE, &eight));
  EXPECT_EQ(sleeping->x, 8.0f);
  EXPECT_TRUE(SetVariableOfTarget(TARGET_ALL, probeId, ARRAY_INDEX_NONE, &eight));
  EXPECT_EQ(unrelated->x, 8.0f);
  EXPECT_FALSE(SetVariableOfTarget(TARGET_OTHER, probeId, ARRAY_INDEX_NONE, &eight));
}

TEST_F(VariableAccessTest, WritesThatFindNoInstanceNameTheTarget) {
  world.AddObject(0, "obj_empty");
  CInstance* gone = world.AddInstance(0);
  gone->instanceFlags |= INSTANCE_DESTROYED;

  struct Case {
    int32_t target;
    std::string message;
  };
  const Case cases[] = {
      {TARGET_ALL, "Unable to find any instance for object index '-3'"},
      {gone->id, "Unable to find any instance for object index '" + std::to_string(gone->id) + "'"},
      {0, "Unable to find any instance for object index '0' name 'obj_empty'"},
      {42, "Unable to find any instance for object index '42' name '(null)'"},
      {TARGET_NOONE, ""},
  };
  ScriptErrorCapture errors;
  ScriptValue value = MakeRealValue(1.0);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    errors.Clear();
    EXPECT_FALSE(SetVariableOfTarget(test.target, probeId, ARRAY_INDEX_NONE, &value));
    EXPECT_EQ(errors.Message(), test.message);
  }
}

TEST_F(VariableAccessTest, CheckedReadReportsWhyItFailed) {
  world.AddObject(0, "obj_empty");
  world.AddObject(1, "obj_full");
  world.AddInstance(1);
  ScriptValue element = MakeRealValue(1.0);
  WriteVariableSlot(probeArray, element, MakeArrayIndex(0, 1));  // one row of two

  struct Case {
    int32_t target;
    int32_t id;
    int32_t arrayIndex;
    std::string message;
  };
  const Case cases[] = {
      {0, probeId, ARRAY_INDEX_NONE, "Unable to find any instance for object index '0' name 'obj_empty'"},
      {1, probeArrayId, MakeArrayIndex(0, 5),
       "Variable Index [0,5] out of range [1,2] - 1." + std::to_string(probeArrayId) + "(" +
           std::to_string(probeArrayId) + "," + std::to_string(MakeArrayIndex(0, 5)) + ")"},
      {1, failingId, ARRAY_INDEX_NONE,
       "Variable Get 1 (" + std::to_string(failingId) + ", " + std::to_string(ARRAY_INDEX_NONE) + ")"},
      {1, probeId, ARRAY_INDEX_NONE, ""},
  };
  ScriptErrorCapture errors;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.message);
    errors.Clear();
    ScriptValue result = MakeUnsetValue();
    EXPECT_EQ(GetVariableChecked(test.target, test.id, test.arrayIndex, &result), test.message.empty());
    EXPECT_EQ(errors.Message(), test.message);
    FreeValue(result);
  }
  AssignValueUndefined(probeArray);
}

TEST_F(VariableAccessTest, ObjectNameOfTarget) {
  world.AddObject(0, "obj_a");
  world.AddObject(1, "obj_b");
  CInstance* b = world.AddInstance(1);
  EXPECT_STREQ(ObjectNameOfTarget(0), "obj_a");
  EXPECT_STREQ(ObjectNameOfTarget(TARGET_ALL), "obj_b");
  EXPECT_STREQ(ObjectNameOfTarget(b->id), "obj_b");
  EXPECT_STREQ(ObjectNameOfTarget(9), "<undefined>");
  EXPECT_STREQ(ObjectNameOfTarget(TARGET_OTHER), "<unknown_object>");
  b->instanceFlags |= INSTANCE_DESTROYED;
  EXPECT_STREQ(ObjectNameOfTarget(b->id), "<unknown_object>");
  VariableNotFound = false;
  EXPECT_STREQ(ObjectNameOfTarget(TARGET_ALL), "<unknown_object>");
  EXPECT_TRUE(VariableNotFound);
}

TEST_F(VariableAccessTest, InstanceSlotsByRawSlotNumber) {
  CGameObject* parent = world.AddObject(0, "obj_parent");
  world.AddObject(1, "obj_child", parent);
  world.AddObject(2, "obj_other");
  CInstance* own = world.AddInstance(0);
  CInstance* child = world.AddInstance(1);
  CInstance* changedToParent = world.AddInstance(2);
  changedToParent->ChangeObject(0);
  CInstance* changedToChild = world.AddInstance(2);
  changedToChild->ChangeObject(1);
  constexpr int32_t kSlot = 4;

  ScriptValue value = MakeRealValue(3.0);
  EXPECT_TRUE(SetInstanceSlot(0, kSlot, ARRAY_INDEX_NONE, &value));
  for (CInstance* written : {own, child, changedToParent}) EXPECT_EQ(written->FindOrAddSlot(kSlot)->real, 3.0);
  // In the pending list only the exact object counts, not its ancestors.
  EXPECT_EQ(changedToChild->FindOrAddSlot(kSlot)->Kind(), KIND_UNSET);

  ScriptValue result = MakeUnsetValue();
  EXPECT_TRUE(GetInstanceSlot(child->id, kSlot, ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 3.0);
  EXPECT_FALSE(GetInstanceSlot(55, kSlot, ARRAY_INDEX_NONE, &result));
  EXPECT_FALSE(SetInstanceSlot(TARGET_NOONE, kSlot, ARRAY_INDEX_NONE, &value));
  EXPECT_TRUE(SetInstanceSlot(55, kSlot, ARRAY_INDEX_NONE, &value));  // nothing to write is no failure
}

// ---------------------------------------------------------------------------
// Global object

int32_t GlobalId(int32_t slot) { return VARIABLE_SLOT_ID_BASE + slot; }

TEST_F(VariableAccessTest, GlobalWritesKeepOrGiveAttributes) {
  ScriptValue result = MakeUnsetValue();
  EXPECT_FALSE(GetGlobalVariable(GlobalId(0), ARRAY_INDEX_NONE, &result));
  KVObjectBase* global = CreateGlobalObject(3);
  EXPECT_EQ(global, GlobalScope);
  EXPECT_EQ(global->generation, GC_OLDEST_GENERATION);

  ScriptValue five = MakeRealValue(5.0);
  SetGlobalVariable(GlobalId(1), ARRAY_INDEX_NONE, &five);
  ASSERT_TRUE(GetGlobalVariable(GlobalId(1), ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 5.0);
  EXPECT_EQ(global->slots[1].flags, PROP_ALL);

  global->slots[1].flags = PROP_ENUMERABLE;
  SetGlobalVariable(GlobalId(1), ARRAY_INDEX_NONE, &five);
  EXPECT_EQ(global->slots[1].flags, PROP_ENUMERABLE);

  // A slot past the object's slot array is kept in its member map.
  SetGlobalVariable(GlobalId(40), ARRAY_INDEX_NONE, &five);
  ASSERT_TRUE(GetGlobalVariable(GlobalId(40), ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 5.0);

  EXPECT_TRUE(GetGlobalVariable(GlobalId(2), ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.Kind(), KIND_UNSET);
}

TEST_F(VariableAccessTest, NeverSetGlobalNamedLikeAFunctionReadsAsItsMethod) {
  int32_t index = -1;
  if (!FindFunctionIndex("abs", &index)) RegisterMathFunctions();
  ASSERT_TRUE(FindFunctionIndex("abs", &index));
  BuiltinFunction abs = nullptr;
  GetBuiltinFunction(index, nullptr, &abs, nullptr);
  GameByteCodeVersion = BYTECODE_VERSION_SCOPED_NAMES;  // names kept per scope
  const int32_t id = FindVariableIdOfKind("abs", SCOPE_GLOBAL, 2);
  ASSERT_EQ(id, GlobalId(2));
  CreateGlobalObject(3);

  for (auto read : {GetGlobalVariable, GetGlobalScopeVariable}) {
    ScriptValue result = MakeUnsetValue();
    ASSERT_TRUE(read(id, ARRAY_INDEX_NONE, &result));
    ASSERT_EQ(result.Kind(), KIND_OBJECT);
    ASSERT_TRUE(IsMethodValue(result.object));
    EXPECT_EQ(static_cast<CScriptRef*>(result.object)->nativeFunction, abs);
    DisposeObject(result.object, false);
  }
  GameByteCodeVersion = 0;
}

TEST_F(VariableAccessTest, ScopeChainReadsWritesAndDeletesWhereTheVariableIs) {
  KVObjectBase* global = CreateGlobalObject(3);
  KVObjectBase* outer = AllocObject(3, KIND_UNSET, true);
  global->scopeLink = outer;
  AssignValueReal(outer->slots[0], 10.0);
  outer->slots[0].flags = PROP_ALL;
  AssignValueReal(outer->slots[1], 11.0);
  outer->slots[1].flags = PROP_WRITABLE;  // not configurable

  ScriptValue result = MakeUnsetValue();
  ASSERT_TRUE(GetGlobalScopeVariable(GlobalId(0), ARRAY_INDEX_NONE, &result));
  EXPECT_EQ(result.real, 10.0);

  ScriptValue twelve = MakeRealValue(12.0);
  SetGlobalScopeVariable(GlobalId(0), ARRAY_INDEX_NONE, &twelve);
  EXPECT_EQ(outer->slots[0].real, 12.0);
  EXPECT_EQ(global->slots[0].Kind(), KIND_UNSET);
  SetGlobalScopeVariable(GlobalId(2), ARRAY_INDEX_NONE, &twelve);  // set nowhere: the global object's
  EXPECT_EQ(global->slots[2].real, 12.0);
  EXPECT_EQ(global->slots[2].flags, PROP_ALL);

  EXPECT_FALSE(DeleteGlobalScopeVariable(GlobalId(1), ARRAY_INDEX_NONE));
  EXPECT_EQ(outer->slots[1].real, 11.0);
  EXPECT_TRUE(DeleteGlobalScopeVariable(GlobalId(0), ARRAY_INDEX_NONE));
  EXPECT_EQ(outer->slots[0].Kind(), KIND_UNSET);
  EXPECT_TRUE(DeleteGlobalScopeVariable(GlobalId(0), ARRAY_INDEX_NONE));  // absent everywhere
  EXPECT_FALSE(GetGlobalScopeVariable(GlobalId(0), ARRAY_INDEX_NONE, &result));
  DisposeObject(outer, false);
}

TEST_F(VariableAccessTest, GlobalFlagsTable) {
  EXPECT_FALSE(IsGlobalVarName(GlobalId(0)));
  InitGlobalVarTable();
  EXPECT_EQ(GlobalVarFlagCount(), 10000);
  EXPECT_FALSE(IsGlobalVarName(GlobalId(0)));
  EXPECT_FALSE(IsGlobalVarName(GlobalId(10000)));
  EXPECT_FALSE(IsGlobalVarName(-5));
  FreeGlobalVarFlags();
  EXPECT_EQ(GlobalVarFlagCount(), 0);
}

// ---------------------------------------------------------------------------
// Saved section

// A section of three globals {4, "text", unset} and the flags {0, 1}.
ByteBuffer::Bytes SavedSection(int32_t globalCount, int32_t flagCount) {
  ByteBuffer buffer;
  WriteInt32ToBuffer(buffer, globalCount);
  WriteValueToBuffer(MakeRealValue(4.0), buffer);
  ScopedValue text("text");
  WriteValueToBuffer(*text, buffer);
  WriteValueToBuffer(MakeUnsetValue(), buffer);
  WriteInt32ToBuffer(buffer, flagCount);
  for (int32_t i = 0; i < 2; ++i) WriteInt32ToBuffer(buffer, i);
  return buffer.data;
}

TEST_F(VariableAccessTest, SavedGlobalsRoundTrip) {
  KVObjectBase* global = CreateGlobalObject(3);
  ByteBuffer section(SavedSection(3, 2));
  ASSERT_TRUE(ReadGlobalsFromSave(section));
  EXPECT_EQ(section.BytesLeft(), 0);
  EXPECT_EQ(global->slots[0].real, 4.0);
  EXPECT_STREQ(GetValueString(global->slots[1]), "text");
  EXPECT_EQ(global->slots[2].Kind(), KIND_UNSET);
  EXPECT_EQ(GlobalVarFlagCount(), 2);
  EXPECT_FALSE(IsGlobalVarName(GlobalId(0)));
  EXPECT_TRUE(IsGlobalVarName(GlobalId(1)));

  ByteBuffer written;
  WriteGlobalsToSave(written);
  EXPECT_EQ(written.data, SavedSection(3, 2));
}

TEST_F(VariableAccessTest, DamagedSavedGlobalsAreRefusedWhole) {
  KVObjectBase* global = CreateGlobalObject(3);
  AssignValueReal(global->slots[0], 99.0);
  InitGlobalVarTable();
  const ByteBuffer::Bytes good = SavedSection(3, 2);

  struct Case {
    const char* what;
    ByteBuffer::Bytes bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"cut inside the values", ByteBuffer::Bytes(good.begin(), good.begin() + 20)},
      {"cut inside the flags", ByteBuffer::Bytes(good.begin(), good.end() - 2)},
      {"flag count beyond the bytes left", SavedSection(3, 0x7FFFFFFF)},
      {"negative flag count", SavedSection(3, -1)},
  };
  ByteBuffer::Bytes badKind = good;
  badKind[4] = 0x40;  // the first value's kind becomes 64, which no value has
  cases.push_back({"malformed value", badKind});

  SilentConsole silent;
  tagIConsole* savedConsole = DebugConsole;
  DebugConsole = &silent;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ByteBuffer section(test.bytes);
    EXPECT_FALSE(ReadGlobalsFromSave(section));
    EXPECT_EQ(global->slots[0].real, 99.0);
    EXPECT_EQ(global->slots[1].Kind(), KIND_UNSET);
    EXPECT_EQ(GlobalVarFlagCount(), 10000);
  }
  DebugConsole = savedConsole;
}

TEST_F(VariableAccessTest, SaveWithAnotherGlobalCountIsFatalButStillRead) {
  KVObjectBase* global = CreateGlobalObject(3);
  ScriptErrorCapture errors;
  ByteBuffer section(SavedSection(5, 2));
  EXPECT_TRUE(ReadGlobalsFromSave(section));
  EXPECT_EQ(errors.Message(), "Save game format has changed");
  EXPECT_TRUE(ErrorAborting);
  EXPECT_EQ(global->slots[0].real, 4.0);
  EXPECT_TRUE(IsGlobalVarName(GlobalId(1)));
}

}  // namespace
