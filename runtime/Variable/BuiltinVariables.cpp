// The built-in variable registry and the access to a variable of one instance
// by id.
#include "runtime/Variable/BuiltinVariables.h"

#include <cstring>

#include "host/win32/MessageBox.h"
#include "runtime/Base/Value.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/GlobalVariables.h"
#include "runtime/Variable/InstanceVariables.h"
#include "runtime/Variable/VariableAccess.h"

int32_t FirstGlobalBuiltinVariable = 0;

namespace {

constexpr uint32_t kNameMapCapacity = 128;

BuiltinVariableRecord records[MAX_BUILTIN_VARIABLES];
int32_t recordCount = 0;

NameHashMap& NameMap() {
  static NameHashMap map(kNameMapCapacity);
  return map;
}

void ClearRecords() {
  for (BuiltinVariableRecord& record : records) {
    MemoryManager::Free(record.name);
    record = BuiltinVariableRecord{};
  }
  recordCount = 0;
}

const BuiltinVariableRecord* RecordOf(int32_t id) {
  return id >= 0 && id < recordCount ? &records[id] : nullptr;
}

// The value behind slot id `id` of the instance, or null. With a slot array
// the slot must lie inside it; without one the member map is searched and,
// when `create` is set, the member made.
ScriptValue* InstanceSlotOf(CInstance* instance, int32_t id, bool create) {
  if (instance == nullptr || instance->slotCount < 1) return nullptr;
  const int32_t slot = id - VARIABLE_SLOT_ID_BASE;
  if (instance->slots != nullptr) return slot < instance->slotCapacity ? &instance->slots[slot] : nullptr;
  return create ? instance->FindOrAddSlot(slot) : instance->FindSlot(slot);
}

}  // namespace

void ResetBuiltinVariableRegistry() {
  NameMap().Init(kNameMapCapacity);
  ClearRecords();
  FirstGlobalBuiltinVariable = 0;
}

void InitBuiltinVariables() {
  ResetBuiltinVariableRegistry();
  // The registration lists run here in a fixed order: the per-instance
  // variables, then the global ones, whose first index is kept.
  RegisterInstanceBuiltinVariables();
  FirstGlobalBuiltinVariable = recordCount;
  RegisterGlobalBuiltinVariables();
}

void FreeBuiltinVariables() {
  ClearRecords();
  FreeGlobalVarFlags();
}

void AddBuiltinVariable(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter) {
  if (name == nullptr) return;
  if (recordCount >= MAX_BUILTIN_VARIABLES) {
    static const char kTooMany[] = "INTERNAL ERROR: Adding too many variables";
    DebugConsole->Output("%s\n", kTooMany);
    if (!HeadlessMode) HostShowMessageBox("", kTooMany);
    return;
  }
  BuiltinVariableRecord& record = records[recordCount];
  MemoryManager::Free(record.name);
  record.name = DuplicateString(name);
  record.getter = getter;
  record.setter = setter;
  record.hasSetter = setter != nullptr ? 1 : 0;
  NameMap().Insert(name, recordCount);
  ++recordCount;
}

// The texts are compared as well as the hashes, so that a game variable whose
// name shares a 31-bit hash with a built-in is not taken for that built-in.
int32_t FindBuiltinVariable(const char* name) {
  const int slot = NameMap().FindByText(name);
  if (slot < 0) return -1;
  const int32_t index = NameMap().ValueAt(slot);
  // The name map outlives FreeBuiltinVariables; its stale entries name nothing.
  return index < recordCount ? index : -1;
}

const char* BuiltinVariableName(int32_t index) {
  const BuiltinVariableRecord* record = RecordOf(index);
  return record != nullptr ? record->name : "<unknown built-in variable>";
}

int32_t BuiltinVariableCount() { return recordCount; }

const BuiltinVariableRecord* GetBuiltinVariableRecord(int32_t index) { return RecordOf(index); }

bool GetVariableBySlot(CInstance* instance, int32_t id, int32_t arrayIndex, ScriptValue* result) {
  if (result == nullptr) return false;
  // The result may be uninitialised storage: marking it unset first makes it
  // safe for the slot read to release.
  InitValueUnset(*result);
  if (IsBuiltinVariableId(id)) {
    const BuiltinVariableRecord* record = RecordOf(id);
    if (record == nullptr || record->getter == nullptr) return false;
    return record->getter(instance, arrayIndex, result);
  }
  if (!IsSlotVariableId(id)) return false;
  ScriptValue* slot = InstanceSlotOf(instance, id, false);
  if (slot == nullptr) return false;
  return ReadVariableSlot(*result, *slot, arrayIndex);
}

bool SetVariableBySlot(CInstance* instance, int32_t id, int32_t arrayIndex, ScriptValue* value) {
  if (value == nullptr) return false;
  if (IsBuiltinVariableId(id)) {
    const BuiltinVariableRecord* record = RecordOf(id);
    // Writing a read-only built-in is silently ignored.
    if (record == nullptr || !record->hasSetter) return false;
    return record->setter(instance, arrayIndex, value);
  }
  if (!IsSlotVariableId(id)) return false;
  if (instance == nullptr || instance->slotCount < 1) return true;
  ScriptValue* slot = InstanceSlotOf(instance, id, true);
  if (slot == nullptr) return false;
  WriteVariableSlot(*slot, *value, arrayIndex);
  return true;
}

bool SurfaceSetTargetDirect(int32_t surface) { return Surface_SetTarget(0, surface); }

void WindowSetCaptionDirect(const char* text) { Window_SetCaption(text, 0); }
