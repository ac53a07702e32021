// Helpers shared by the script-object and collector tests: a clean collector
// for each test, structs with members, and method values over test handlers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

// Every test starts with an empty object table, fresh generation records and
// the collector in the state the test asks for; everything left is disposed
// afterwards so that tests do not see each other's objects.
class ScriptObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearVariableNameTables();
    InitVariableNameTables(0, 0, 0);
    GC_SetEnabled(true);
    GC_Shutdown();
    GC_Reset();
    GC_SetEnabled(collectorOn_);
    MultithreadSetting = false;
  }
  void TearDown() override {
    StopGCThread();
    GC_SetEnabled(true);
    GC_Shutdown();
    GC_Reset();
    GC_SetEnabled(false);
    MultithreadSetting = true;
    GlobalScope = nullptr;
    DestroyPooledObjects();
  }

  bool collectorOn_ = true;
};

inline KVObjectBase* NewStruct() {
  ScriptValue value;
  SetValueNewObject(value);
  return value.object;
}

// Stores `member` in `owner` under `name` the way script code does: through
// the value copy with the owner on the GC owner stack.
inline void SetMember(KVObjectBase* owner, const char* name, KVObjectBase* member) {
  GCOwnerScope scope(owner);
  ScriptValue value = MakeObjectValue(member);
  ScriptValue* target = owner->MemberByName(name);
  CopyValue(*target, value);
  target->flags = PROP_ALL;
}

inline void SetRealMember(KVObjectBase* owner, const char* name, double number) {
  AssignValueReal(*owner->MemberByName(name), number);
}

inline double RealMember(KVObjectBase* owner, const char* name) {
  const ScriptValue* value = owner->FindMemberByName(name);
  return (value != nullptr && value->Kind() == KIND_REAL) ? value->real : -1.0;
}

// A method value over a native built-in, stored as the struct's member.
inline KVObjectBase* AddMethod(KVObjectBase* owner, const char* name, BuiltinFunction handler) {
  ScriptValue function;
  NewNativeFunction(function, handler, 0);
  SetMember(owner, name, function.object);
  return function.object;
}

// The global object as the game data sets it up.
inline KVObjectBase* MakeGlobalObject() {
  KVObjectBase* global = AllocObject(4, KIND_UNSET, false);
  GC_AdoptGlobalObject(global);
  GlobalScope = global;
  return global;
}

inline bool IsRegistered(KVObjectBase* object) {
  return object->tableIndex >= 0 && ObjectTable::At(object->tableIndex) == object;
}
