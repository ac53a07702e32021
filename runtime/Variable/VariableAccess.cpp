// Variable access by target, the global object and its saved section.
#include "runtime/Variable/VariableAccess.h"

#include <algorithm>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueSave.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"

bool VariableNotFound = false;
KVObjectBase* GlobalScope = nullptr;

namespace {

constexpr int32_t kInitialGlobalFlagCount = 10000;
// A write to a never-set global slot makes it enumerable, configurable and
// writable.
constexpr uint32_t kNewGlobalAttributes = PROP_ALL;
constexpr uint32_t kConfigurableAttribute = PROP_CONFIGURABLE;
// Parent chains of bad data may loop; no real hierarchy is this deep.
constexpr int32_t kMaxAncestry = 10000;

uint8_t* globalVarFlags = nullptr;
int32_t globalVarFlagCount = 0;

// ---------------------------------------------------------------------------
// Instance selection

bool IsObjectTarget(int32_t target) { return target >= 0 && target < TARGET_INSTANCE_ID_BASE; }

InstanceList* ActiveInstances() {
  CRoom* room = CurrentRoom();
  return room != nullptr ? &room->activeInstances : nullptr;
}

CInstance* FirstLiveRoomInstance() {
  InstanceList* list = ActiveInstances();
  if (list == nullptr) return nullptr;
  for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
    if (instance->IsLive()) return instance;
  }
  return nullptr;
}

// The instance with that id unless it is destroyed (a deactivated one is
// still reached through its id).
CInstance* UndestroyedInstance(int32_t id) {
  CInstance* instance = FindInstanceById(id);
  return instance != nullptr && !instance->IsDestroyed() ? instance : nullptr;
}

// True when the instance's object is `index` or descends from it.
bool InstanceIsOfObject(const CInstance* instance, int32_t index) {
  if (instance->objectIndex == index) return true;
  int32_t depthLeft = kMaxAncestry;
  for (const CGameObject* object = instance->object; object != nullptr && depthLeft-- > 0;
       object = object->parent) {
    if (object->index == index) return true;
  }
  return false;
}

enum class PendingMatch { ExactObject, ObjectOrAncestor };

bool MatchesPending(const CInstance* instance, int32_t index, PendingMatch match) {
  if (!instance->IsLive()) return false;
  return match == PendingMatch::ExactObject ? instance->objectIndex == index : InstanceIsOfObject(instance, index);
}

CInstance* FirstLivePending(const PendingInstanceList& list, int32_t index, PendingMatch match) {
  for (CInstance* instance : list) {
    if (MatchesPending(instance, index, match)) return instance;
  }
  return nullptr;
}

// The first live instance of the object (with its descendants); when it has
// none, the first matching one of the two lists of the step phase.
CInstance* FirstInstanceOfObject(int32_t index, PendingMatch match) {
  if (CGameObject* object = FindObjectByIndex(index)) {
    for (ObjectInstanceList::Node* node = object->allInstances.first; node != nullptr; node = node->next) {
      if (node->instance->IsLive()) return node->instance;
    }
  }
  if (CInstance* changed = FirstLivePending(ChangedObjectList, index, match)) return changed;
  return FirstLivePending(ReactivationList, index, match);
}

// The one instance a target read uses; null for none.
CInstance* SelectInstanceForRead(int32_t target, PendingMatch match) {
  if (target == TARGET_ALL) return FirstLiveRoomInstance();
  if (target >= TARGET_INSTANCE_ID_BASE) return UndestroyedInstance(target);
  if (IsObjectTarget(target)) return FirstInstanceOfObject(target, match);
  return nullptr;
}

// The instances a target write reaches, collected before the first write so
// that code run by a setter cannot change the lists under the walk.
class InstanceSelection {
 public:
  InstanceSelection() = default;
  ~InstanceSelection() {
    if (items_ != local_) MEM_FREE(items_);
  }
  InstanceSelection(const InstanceSelection&) = delete;
  InstanceSelection& operator=(const InstanceSelection&) = delete;

  void Add(CInstance* instance) {
    if (count_ == capacity_) Grow();
    items_[count_++] = instance;
  }
  void AddLiveRoomInstances() {
    if (InstanceList* list = ActiveInstances()) {
      for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
        if (instance->IsLive()) Add(instance);
      }
    }
  }
  void AddLiveObjectInstances(int32_t index) {
    if (CGameObject* object = FindObjectByIndex(index)) {
      for (ObjectInstanceList::Node* node = object->allInstances.first; node != nullptr; node = node->next) {
        if (node->instance->IsLive()) Add(node->instance);
      }
    }
  }
  void AddLivePending(const PendingInstanceList& list, int32_t index, PendingMatch match) {
    for (CInstance* instance : list) {
      if (MatchesPending(instance, index, match)) Add(instance);
    }
  }

  int32_t Count() const { return count_; }
  CInstance* const* begin() const { return items_; }
  CInstance* const* end() const { return items_ + count_; }

 private:
  static constexpr int32_t kLocalCapacity = 32;

  void Grow() {
    const int32_t capacity = capacity_ * 2;
    auto* items = static_cast<CInstance**>(MEM_ALLOC(size_t(capacity) * sizeof(CInstance*), false));
    std::memcpy(items, items_, size_t(count_) * sizeof(CInstance*));
    if (items_ != local_) MEM_FREE(items_);
    items_ = items;
    capacity_ = capacity;
  }

  CInstance* local_[kLocalCapacity];
  CInstance** items_ = local_;
  int32_t count_ = 0;
  int32_t capacity_ = kLocalCapacity;
};

// The value behind member `slot` of an object: its slot-array element when
// the array is long enough, else its member-map entry (created when absent
// and `create` is set). Slots past the array are kept in the map rather than
// written past its end.
ScriptValue* MemberSlot(KVObjectBase* object, int32_t slot, bool create) {
  if (object == nullptr || slot < 0) return nullptr;
  if (object->slots != nullptr && slot < object->slotCapacity) return &object->slots[slot];
  return create ? object->FindOrAddSlot(slot) : object->FindSlot(slot);
}

void ReportNoInstance(int32_t target) {
  if (IsObjectTarget(target)) {
    CGameObject* object = FindObjectByIndex(target);
    ReportScriptError("Unable to find any instance for object index '%d' name '%s'", target,
                      object != nullptr ? object->name : "(null)");
  } else {
    ReportScriptError("Unable to find any instance for object index '%d'", target);
  }
}

// ---------------------------------------------------------------------------
// Global slots

int32_t GlobalSlotOfId(int32_t id) { return id - VARIABLE_SLOT_ID_BASE; }

bool HasSlots(const KVObjectBase* object) { return object != nullptr && object->slotCount > 0; }

// Builds the method value of the function named like global variable `id`;
// false when no function has that name.
bool FunctionOfGlobalName(int32_t id, ScriptValue* result) {
  const char* name = VariableName(nullptr, SCOPE_GLOBAL, id);
  int32_t index = -1;
  if (name == nullptr || !FindFunctionIndex(name, &index)) return false;
  BuiltinFunction handler = nullptr;
  GetBuiltinFunction(index, nullptr, &handler, nullptr);
  FreeValue(*result);
  SetValueNewScriptRef(*result);
  result->flags = 0;
  static_cast<CScriptRef*>(result->object)->nativeFunction = handler;
  return true;
}

// Writes a global slot of `owner` with it as the collector's owner, keeping
// the slot's attribute flags (a never-set slot gets the new-global ones).
void WriteGlobalSlot(KVObjectBase* owner, ScriptValue& slot, const ScriptValue& value, int32_t arrayIndex) {
  const bool wasUnset = slot.Kind() == KIND_UNSET;
  const uint32_t flags = slot.flags;
  GCOwnerScope ownerScope(owner);
  WriteVariableSlot(slot, value, arrayIndex);
  slot.flags = wasUnset ? kNewGlobalAttributes : flags;
}

// The chain object that holds global slot `slot`, and the slot; null when no
// object of the chain has it set.
KVObjectBase* ChainOwnerOf(int32_t slot, ScriptValue** found) {
  for (KVObjectBase* object = GlobalScope; object != nullptr; object = object->scopeLink) {
    if (!HasSlots(object)) continue;
    ScriptValue* value = MemberSlot(object, slot, false);
    if (value != nullptr && value->Kind() != KIND_UNSET) {
      *found = value;
      return object;
    }
  }
  *found = nullptr;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Saved section

// Reads one type-6 number of the section; false when the buffer is cut short.
bool ReadSavedInt32(IBuffer& buffer, int32_t* number) {
  if (buffer.Read(eBuffer_S32, buffer.scratch) != kBufferOk) return false;
  *number = KVGI32(&buffer.scratch, 0);
  return true;
}

// A section read in full before it is applied.
struct LoadedGlobals {
  ScriptValue* values = nullptr;
  int32_t valueCount = 0;
  uint8_t* flags = nullptr;
  int32_t flagCount = 0;

  ~LoadedGlobals() {
    for (int32_t i = 0; i < valueCount; ++i) FreeValue(values[i]);
    MEM_FREE(values);
    MEM_FREE(flags);
  }
};

bool ReadSavedValues(IBuffer& buffer, int32_t count, LoadedGlobals& loaded) {
  if (count <= 0) return true;
  // Every saved value starts with its four-byte kind.
  if (int64_t(count) * 4 > buffer.BytesLeft()) return false;
  loaded.values = static_cast<ScriptValue*>(MEM_ALLOC(size_t(count) * sizeof(ScriptValue), true));
  for (int32_t i = 0; i < count; ++i) {
    loaded.values[i] = MakeUndefinedValue();
    loaded.valueCount = i + 1;
    if (!ReadArrayValue(loaded.values[i], buffer)) return false;
  }
  return true;
}

bool ReadSavedFlags(IBuffer& buffer, LoadedGlobals& loaded) {
  int32_t count = 0;
  if (!ReadSavedInt32(buffer, &count)) return false;
  // Every flag is a four-byte number: a count the bytes left cannot hold is
  // damage, not a reason to allocate.
  if (count < 0 || int64_t(count) * 4 > buffer.BytesLeft()) return false;
  loaded.flagCount = count;
  if (count == 0) return true;
  loaded.flags = static_cast<uint8_t*>(MEM_ALLOC(size_t(count), true));
  for (int32_t i = 0; i < count; ++i) {
    if (buffer.Read(eBuffer_S32, buffer.scratch) != kBufferOk) return false;
    loaded.flags[i] = KVGB(&buffer.scratch, 0) ? 1 : 0;
  }
  return true;
}

void ApplyLoadedGlobals(LoadedGlobals& loaded) {
  for (int32_t slot = 0; slot < loaded.valueCount; ++slot) {
    if (ScriptValue* target = MemberSlot(GlobalScope, slot, true)) {
      GCOwnerScope ownerScope(GlobalScope);
      CopyValue(*target, loaded.values[slot]);
    }
  }
  MEM_FREE(globalVarFlags);
  globalVarFlags = loaded.flags;
  globalVarFlagCount = loaded.flagCount;
  loaded.flags = nullptr;
}

// Collects the instances a write to `target` reaches, before the first
// write runs (a setter's side effects cannot change the walk): all live
// instances, one instance by id, or an object's instances together with those
// changing into it this step (and, when asked, those being reactivated).
// False when the target names none of these.
bool SelectInstancesForWrite(int32_t target, PendingMatch match, bool withReactivated,
                             InstanceSelection& selection) {
  if (target == TARGET_ALL) {
    selection.AddLiveRoomInstances();
  } else if (target >= TARGET_INSTANCE_ID_BASE) {
    if (CInstance* instance = UndestroyedInstance(target)) selection.Add(instance);
  } else if (IsObjectTarget(target)) {
    selection.AddLiveObjectInstances(target);
    selection.AddLivePending(ChangedObjectList, target, match);
    if (withReactivated) selection.AddLivePending(ReactivationList, target, match);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Access by target

bool GetVariableOfTarget(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* result) {
  VariableNotFound = false;
  CInstance* instance = SelectInstanceForRead(target, PendingMatch::ObjectOrAncestor);
  if (instance == nullptr) {
    VariableNotFound = true;
    return false;
  }
  return GetVariableBySlot(instance, id, arrayIndex, result);
}

bool SetVariableOfTarget(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* value) {
  InstanceSelection selection;
  if (!SelectInstancesForWrite(target, PendingMatch::ObjectOrAncestor, true, selection)) return false;
  if (selection.Count() == 0) {
    ReportNoInstance(target);
    return false;
  }
  bool written = false;
  for (CInstance* instance : selection) written = SetVariableBySlot(instance, id, arrayIndex, value);
  return written;
}

const char* GameObjectName(int32_t index) {
  CGameObject* object = FindObjectByIndex(index);
  return object != nullptr && object->name != nullptr ? object->name : "<undefined>";
}

const char* ObjectNameOfTarget(int32_t target) {
  static const char kUnknown[] = "<unknown_object>";
  if (IsObjectTarget(target)) return GameObjectName(target);
  if (target == TARGET_ALL) {
    CInstance* instance = FirstLiveRoomInstance();
    if (instance == nullptr) {
      VariableNotFound = true;
      return kUnknown;
    }
    return GameObjectName(instance->objectIndex);
  }
  if (target >= TARGET_INSTANCE_ID_BASE) {
    CInstance* instance = UndestroyedInstance(target);
    return instance != nullptr ? GameObjectName(instance->objectIndex) : kUnknown;
  }
  return kUnknown;
}

bool GetInstanceSlot(int32_t target, int32_t slot, int32_t arrayIndex, ScriptValue* result) {
  CInstance* instance = SelectInstanceForRead(target, PendingMatch::ExactObject);
  ScriptValue* value = MemberSlot(instance, slot, true);
  if (value == nullptr) return false;
  ReadVariableSlot(*result, *value, arrayIndex);
  return true;
}

bool SetInstanceSlot(int32_t target, int32_t slot, int32_t arrayIndex, ScriptValue* value) {
  InstanceSelection selection;
  if (!SelectInstancesForWrite(target, PendingMatch::ExactObject, false, selection)) return false;
  for (CInstance* instance : selection) {
    if (ScriptValue* member = MemberSlot(instance, slot, true)) WriteVariableSlot(*member, *value, arrayIndex);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The global object

KVObjectBase* CreateGlobalObject(int32_t slotCount) {
  KVObjectBase* object = AllocObject(std::max(slotCount, 1), KIND_UNSET, true);
  object->scopeLink = nullptr;
  object->generation = GC_OLDEST_GENERATION;
  GlobalScope = object;
  if (GC_IsEnabled()) {
    GC_AdoptGlobalObject(object);
    StartGCThread();
  }
  return object;
}

bool GetGlobalVariable(int32_t id, int32_t arrayIndex, ScriptValue* result) {
  if (!HasSlots(GlobalScope)) return false;
  // The result may be uninitialised storage, as for the other reads.
  InitValueUnset(*result);
  if (ScriptValue* slot = MemberSlot(GlobalScope, GlobalSlotOfId(id), false)) {
    ReadVariableSlot(*result, *slot, arrayIndex);
  }
  if (result->Kind() == KIND_UNSET) FunctionOfGlobalName(id, result);
  return true;
}

void SetGlobalVariable(int32_t id, int32_t arrayIndex, ScriptValue* value) {
  if (!HasSlots(GlobalScope)) return;
  if (ScriptValue* slot = MemberSlot(GlobalScope, GlobalSlotOfId(id), true)) {
    WriteGlobalSlot(GlobalScope, *slot, *value, arrayIndex);
  }
}

bool GetGlobalScopeVariable(int32_t id, int32_t arrayIndex, ScriptValue* result) {
  InitValueUnset(*result);
  ScriptValue* slot = nullptr;
  KVObjectBase* owner = ChainOwnerOf(GlobalSlotOfId(id), &slot);
  if (owner != nullptr) {
    if (IsAccessorPairValue(*slot)) {
      CallAccessorGetter(owner, *result, *slot);
    } else {
      ReadVariableSlot(*result, *slot, arrayIndex);
    }
    if (result->Kind() != KIND_UNSET) return true;
  }
  return FunctionOfGlobalName(id, result);
}

void SetGlobalScopeVariable(int32_t id, int32_t arrayIndex, ScriptValue* value) {
  const int32_t slotIndex = GlobalSlotOfId(id);
  ScriptValue* slot = nullptr;
  KVObjectBase* owner = ChainOwnerOf(slotIndex, &slot);
  if (owner == nullptr) {
    if (!HasSlots(GlobalScope)) return;
    owner = GlobalScope;
    slot = MemberSlot(GlobalScope, slotIndex, true);
    if (slot == nullptr) return;
  }
  if (IsAccessorPairValue(*slot)) {
    CallAccessorSetter(owner, *value, *slot);
    return;
  }
  WriteGlobalSlot(owner, *slot, *value, arrayIndex);
}

bool DeleteGlobalScopeVariable(int32_t id, int32_t) {
  ScriptValue* slot = nullptr;
  KVObjectBase* owner = ChainOwnerOf(GlobalSlotOfId(id), &slot);
  if (owner == nullptr) return true;
  if ((slot->flags & kConfigurableAttribute) == 0) return false;
  GCOwnerScope ownerScope(owner);
  FreeValue(*slot);
  InitValueUnset(*slot);
  return true;
}

// ---------------------------------------------------------------------------
// Global flags

void InitGlobalVarTable() {
  MEM_FREE(globalVarFlags);
  globalVarFlags = static_cast<uint8_t*>(MEM_ALLOC(kInitialGlobalFlagCount, true));
  globalVarFlagCount = kInitialGlobalFlagCount;
}

bool IsGlobalVarName(int32_t id) {
  const int64_t position = int64_t(id) - VARIABLE_SLOT_ID_BASE;
  return position >= 0 && position < globalVarFlagCount && globalVarFlags[position] != 0;
}

void FreeGlobalVarFlags() {
  MEM_FREE(globalVarFlags);
  globalVarFlags = nullptr;
  globalVarFlagCount = 0;
}

int32_t GlobalVarFlagCount() { return globalVarFlagCount; }

// ---------------------------------------------------------------------------
// Saved section

void WriteGlobalsToSave(IBuffer& buffer) {
  const int32_t count = GlobalVariableCount();
  WriteInt32ToBuffer(buffer, count);
  const ScriptValue unset = MakeUnsetValue();
  for (int32_t slot = 0; slot < count; ++slot) {
    const ScriptValue* value = HasSlots(GlobalScope) ? MemberSlot(GlobalScope, slot, false) : nullptr;
    WriteValueToBuffer(value != nullptr ? *value : unset, buffer);
  }
  WriteInt32ToBuffer(buffer, globalVarFlagCount);
  for (int32_t i = 0; i < globalVarFlagCount; ++i) WriteInt32ToBuffer(buffer, globalVarFlags[i]);
}

struct LoadedGlobalsRecord : LoadedGlobals {};

PendingGlobals::PendingGlobals() : loaded_(nullptr) {}

PendingGlobals::~PendingGlobals() { delete loaded_; }

bool PendingGlobals::Read(IBuffer& buffer) {
  static const char kDamaged[] = "game_load: the global variables of the saved game are damaged\n";
  delete loaded_;
  loaded_ = nullptr;
  const int32_t gameCount = GlobalVariableCount();
  int32_t savedCount = 0;
  if (!ReadSavedInt32(buffer, &savedCount)) {
    DebugConsole->Output("%s", kDamaged);
    return false;
  }
  if (savedCount != gameCount) ReportScriptError("Save game format has changed");
  auto* loaded = new LoadedGlobalsRecord();
  if (!ReadSavedValues(buffer, gameCount, *loaded) || !ReadSavedFlags(buffer, *loaded)) {
    DebugConsole->Output("%s", kDamaged);
    delete loaded;
    return false;
  }
  loaded_ = loaded;
  return true;
}

void PendingGlobals::Apply() {
  if (loaded_ == nullptr) return;
  ApplyLoadedGlobals(*loaded_);
  delete loaded_;
  loaded_ = nullptr;
}

bool ReadGlobalsFromSave(IBuffer& buffer) {
  PendingGlobals pending;
  if (!pending.Read(buffer)) return false;
  pending.Apply();
  return true;
}
