#include "runtime/ScriptObjects/KVObject.h"

#include <cstring>

#include "runtime/Platform/Bucket.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr const char* kSourceFile = "Files/Object/KVObject";
// First size of the object table; it grows by half when full.
constexpr int32_t kInitialTableCapacity = 1024;

// ---------------------------------------------------------------------------
// Pools (main thread only; the collector thread hands its chains back through
// the main thread)

// Member value records come from this pool once; released records circulate
// through PooledValueList and never go back to it.
CBucket<16, 1048576, 0> ValueRecordBucket;
ScriptValue* PooledValueList = nullptr;
int32_t PooledValueListCount = 0;

KVObjectBase* ObjectPoolHead = nullptr;
int32_t ObjectPoolCount = 0;

// A free record keeps the next record of its list in its payload.
ScriptValue*& NextRecord(ScriptValue* record) { return reinterpret_cast<ScriptValue*&>(record->pointer); }

void PushRecord(ScriptValue* record, ScriptValue** head, ScriptValue** tail) {
  NextRecord(record) = *head;
  if (*head == nullptr && tail != nullptr) *tail = record;
  *head = record;
}

// A slot array of `count` values: zero-filled, kind words defaultKind unless
// that is KIND_UNDEFINED.
void FillNewSlots(ScriptValue* slots, int32_t count, uint32_t defaultKind) {
  std::memset(static_cast<void*>(slots), 0, size_t(count) * sizeof(ScriptValue));
  if (defaultKind == KIND_UNDEFINED) return;
  for (int32_t i = 0; i < count; ++i) slots[i].kind = defaultKind;
}

ScriptValue* AllocSlotArray(int32_t count, uint32_t defaultKind) {
  if (count <= 0) return nullptr;
  auto* slots = static_cast<ScriptValue*>(
      MemoryManager::Alloc(uint32_t(count) * sizeof(ScriptValue), kSourceFile, __LINE__, false));
  FillNewSlots(slots, count, defaultKind);
  return slots;
}

void ReleaseSlotArray(KVObjectBase* object) {
  if (object->slots == nullptr) return;
  for (int32_t i = 0; i < object->slotCapacity; ++i) ReleaseMemberValue(object->slots[i]);
  MemoryManager::Free(object->slots);
  object->slots = nullptr;
}

void FreeRuntimeBlocks(KVObjectBase* object) {
  MemoryManager::Free(object->runtimeBlockA);
  MemoryManager::Free(object->runtimeBlockB);
  object->runtimeBlockA = nullptr;
  object->runtimeBlockB = nullptr;
}

// The name-based struct "dispose" call of DisposeObject.
void CallDisposeMember(KVObjectBase* object) {
  ScriptValue method = GetDisposeMethod(object);
  if (method.Kind() != KIND_OBJECT) return;
  object->flags |= OBJECT_FLAG_DISPOSE_RAN;
  ScriptValue result = MakeUndefinedValue();
  CallMethodValue(object, result, method, 0, nullptr);
  FreeValue(result);
}

}  // namespace

// ---------------------------------------------------------------------------
// SlotMap

ScriptValue* SlotMap::Next(uint32_t* cursor, int32_t* id) {
  for (uint32_t index = *cursor; index < Capacity(); ++index) {
    if (!IsUsed(index)) continue;
    *cursor = index + 1;
    if (id != nullptr) *id = SlotAt(index).key;
    return SlotAt(index).value;
  }
  *cursor = Capacity();
  return nullptr;
}

ScriptValue* SlotMap::TakeNext(uint32_t* cursor, int32_t* id) {
  for (uint32_t index = *cursor; index < Capacity(); ++index) {
    if (!IsUsed(index)) continue;
    Slot& slot = SlotAt(index);
    if (id != nullptr) *id = slot.key;
    ScriptValue* value = slot.value;
    // The removal shifts the following displaced entries back by one, so the
    // next walk starts at this same index. Every entry before the cursor is
    // already taken, so nothing wraps round from the start of the array.
    RemoveAt(index);
    *cursor = index;
    return value;
  }
  *cursor = Capacity();
  return nullptr;
}

ScriptValue* SlotMap::NthUsed(int32_t n, int32_t* id) {
  if (n < 0 || uint32_t(n) >= Count()) return nullptr;
  int32_t seen = 0;
  for (uint32_t index = 0; index < Capacity(); ++index) {
    if (!IsUsed(index)) continue;
    if (seen++ == n) {
      if (id != nullptr) *id = SlotAt(index).key;
      return SlotAt(index).value;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// KVObjectBase

KVObjectBase::KVObjectBase(int32_t slotCount, uint32_t defaultKind)
    : slotCount(slotCount),
      slotCapacity(slotCount),
      markEpoch(CollectionEpoch),
      allocEpoch(CollectionEpoch),
      defaultKind(defaultKind) {}

KVObjectBase::~KVObjectBase() {
  if (slotMap != nullptr) {
    uint32_t cursor = 0;
    while (ScriptValue* value = slotMap->Next(&cursor)) {
      ReleaseMemberValue(*value);
      ReturnPooledValue(value);
    }
    delete slotMap;
    slotMap = nullptr;
  }
  ReleaseSlotArray(this);
  FreeRuntimeBlocks(this);
}

ScriptValue* KVObjectBase::InsertNewMember(int32_t id) {
  ScriptValue* value = TakePooledValue();
  value->int64 = 0;
  value->kind = defaultKind;
  // A fresh pool block holds garbage; the flags word is cleared for both
  // forms so that no stale attribute or ownership bit survives.
  value->flags = 0;
  slotMap->Insert(id, value);
  return value;
}

ScriptValue* KVObjectBase::FindOrAddSlot(int32_t id) {
  if (slotMap == nullptr) slotMap = new SlotMap();
  if (ScriptValue* value = slotMap->Find(id)) return value;
  return InsertNewMember(id);
}

ScriptValue* KVObjectBase::GetSlot(int32_t id) {
  if (slotMap == nullptr) slotMap = new SlotMap();
  if (ScriptValue* value = slotMap->Find(id)) return value;
  return InsertNewMember(id);
}

ScriptValue* KVObjectBase::FindSlot(int32_t id) {
  if (slotMap == nullptr) slotMap = new SlotMap();
  return slotMap->Find(id);
}

ScriptValue* KVObjectBase::SlotAt(int32_t id) {
  // An id beyond the slot array falls back to the map rather than reading
  // past the array.
  if (slots != nullptr && id >= 0 && id < slotCapacity) return &slots[id];
  return GetSlot(id);
}

ScriptValue* KVObjectBase::MemberByName(const char* name) { return SlotAt(FindSlotOfMember(this, name)); }

ScriptValue* KVObjectBase::FindMemberByName(const char* name) {
  const int32_t id = FindSlotOfMemberNoAdd(this, name);
  return id < 0 ? nullptr : SlotAt(id);
}

bool KVObjectBase::HasMember(const char* name) {
  if (slotMap == nullptr) return false;
  const int32_t id = FindSlotOfMemberNoAdd(this, name);
  if (id < 0) return false;
  const ScriptValue* value = slotMap->Find(id);
  return value != nullptr && value->Kind() != KIND_UNSET;
}

void KVObjectBase::CopySlotMap(KVObjectBase* source) {
  if (source == nullptr || source->slotMap == nullptr || source == this) return;
  if (slotMap != nullptr) {
    uint32_t cursor = 0;
    while (ScriptValue* value = slotMap->Next(&cursor)) {
      ReleaseMemberValue(*value);
      ReturnPooledValue(value);
    }
    delete slotMap;
  }
  slotMap = new SlotMap();
  // This object receives the copies, so it is the owner the barrier records.
  GCOwnerScope owner(this);
  uint32_t cursor = 0;
  int32_t id = 0;
  while (ScriptValue* value = source->slotMap->Next(&cursor, &id)) {
    ScriptValue* copy = TakePooledValue();
    CopyConstructValue(copy, *value);
    copy->flags = value->flags & ~VALUE_FLAG_OWNS_POINTEE;
    slotMap->Insert(id, copy);
  }
}

ScriptValue* KVObjectBase::PrepareMemberForAdd(const char* name) {
  if (!AcceptsMembers()) return nullptr;
  ScriptValue* target = MemberByName(name);
  FreeValue(*target);
  *target = MakeUndefinedValue();
  return target;
}

void KVObjectBase::AddString(const char* name, const char* text, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  SetValueString(*target, text);
  target->flags = attributes;
}

void KVObjectBase::AddValue(const char* name, const ScriptValue& value, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  {
    GCOwnerScope owner(this);
    CopyConstructValue(target, value);
  }
  target->flags = attributes;
}

void KVObjectBase::AddInt(const char* name, int32_t number, uint32_t attributes) {
  AddReal(name, double(number), attributes);
}

void KVObjectBase::AddReal(const char* name, double number, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  *target = MakeRealValue(number);
  target->flags = attributes;
}

void KVObjectBase::AddObject(const char* name, KVObjectBase* object, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  *target = MakeObjectValue(object);
  target->flags = attributes;
  WriteBarrier(this, object);
}

void KVObjectBase::AddPointer(const char* name, void* pointer, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  *target = MakePointerValue(pointer);
  target->flags = attributes;
}

void KVObjectBase::AddBool(const char* name, bool truth, uint32_t attributes) {
  ScriptValue* target = PrepareMemberForAdd(name);
  if (target == nullptr) return;
  *target = MakeBoolValue(truth);
  target->flags = attributes;
}

// ---------------------------------------------------------------------------
// ObjectTable

KVObjectBase** ObjectTable::items = nullptr;
int32_t ObjectTable::capacity = 0;
int32_t ObjectTable::count = 0;
int32_t ObjectTable::freeHint = 0;

int32_t ObjectTable::Add(KVObjectBase* object) {
  if (count >= capacity) {
    const int32_t grown = capacity < kInitialTableCapacity ? kInitialTableCapacity : capacity + capacity / 2;
    items = static_cast<KVObjectBase**>(
        MemoryManager::Realloc(items, uint32_t(grown) * sizeof(KVObjectBase*), kSourceFile, __LINE__));
    std::memset(static_cast<void*>(items + capacity), 0, size_t(grown - capacity) * sizeof(KVObjectBase*));
    capacity = grown;
  }
  int32_t index = freeHint < capacity ? freeHint : 0;
  for (int32_t tried = 0; tried < capacity; ++tried) {
    if (items[index] == nullptr) {
      items[index] = object;
      ++count;
      freeHint = index;
      return index;
    }
    if (++index == capacity) index = 0;
  }
  return -1;
}

void ObjectTable::Remove(int32_t index) {
  if (index < 0 || index >= capacity || items[index] == nullptr) return;
  items[index] = nullptr;
  if (index < freeHint) freeHint = index;
  --count;
}

void RegisterScriptObject(KVObjectBase* object) {
  object->tableIndex = ObjectTable::Add(object);
  object->generation = 0;
  object->allocEpoch = CollectionEpoch;
  GC_NoteNewObject(object);
}

void UnregisterScriptObject(KVObjectBase* object) {
  if (object->tableIndex >= 0) ObjectTable::Remove(object->tableIndex);
  object->tableIndex = -1;
  RemoveFromAllRememberedSets(object);
}

// ---------------------------------------------------------------------------
// Pools

ScriptValue* TakePooledValue() {
  if (ScriptValue* record = PooledValueList) {
    PooledValueList = NextRecord(record);
    --PooledValueListCount;
    return record;
  }
  return static_cast<ScriptValue*>(ValueRecordBucket.Alloc(false));
}

void ReturnPooledValue(ScriptValue* record) {
  NextRecord(record) = PooledValueList;
  PooledValueList = record;
  ++PooledValueListCount;
}

void ReturnPooledValueChain(ScriptValue* head, ScriptValue* tail) {
  if (head == nullptr) return;
  int32_t added = 1;
  for (ScriptValue* record = head; record != tail; record = NextRecord(record)) ++added;
  NextRecord(tail) = PooledValueList;
  PooledValueList = head;
  PooledValueListCount += added;
}

void ReturnPooledObject(KVObjectBase* object) {
  object->scopeLink = nullptr;
  object->poolNext = ObjectPoolHead;
  ObjectPoolHead = object;
  ++ObjectPoolCount;
}

void ReturnPooledObjectChain(KVObjectBase* head, KVObjectBase* tail) {
  if (head == nullptr) return;
  int32_t added = 1;
  for (KVObjectBase* object = head; object != tail; object = object->poolNext) ++added;
  tail->poolNext = ObjectPoolHead;
  ObjectPoolHead = head;
  ObjectPoolCount += added;
}

int32_t PooledObjectCount() { return ObjectPoolCount; }
int32_t PooledValueCount() { return PooledValueListCount; }

KVObjectBase* AllocObject(int32_t slotCount, uint32_t defaultKind, bool allocateSlots) {
  KVObjectBase* object = ObjectPoolHead;
  if (object != nullptr) {
    ObjectPoolHead = object->poolNext;
    --ObjectPoolCount;
    object->poolNext = nullptr;
    if (slotCount > object->slotCapacity) {
      object->slotCapacity = slotCount;
      if (allocateSlots && object->slots != nullptr) {
        ReleaseSlotArray(object);
        object->slots = AllocSlotArray(slotCount, defaultKind);
      }
    }
    object->slotCount = slotCount;
    object->defaultKind = defaultKind;
    object->objectKind = OBJECT_KIND_STRUCT;
    object->flags = OBJECT_FLAG_EXTENSIBLE;
    object->className = nullptr;
    // A recycled object must not keep the property hooks of its last use
    // (an Arguments object's lookup on a new struct, for example).
    object->getOwnProperty = nullptr;
    object->deleteProperty = nullptr;
    object->defineOwnProperty = nullptr;
    object->prototype = nullptr;
    object->scopeLink = nullptr;
  } else {
    object = new KVObjectBase(slotCount, defaultKind);
  }
  if (allocateSlots && object->slots == nullptr) {
    object->slots = AllocSlotArray(slotCount, defaultKind);
    object->slotCapacity = slotCount;
  }
  RegisterScriptObject(object);
  return object;
}

void ReleaseMemberValue(ScriptValue& value) {
  FreeValue(value);
  value = MakeUndefinedValue();
}

void FreeObjectContents(KVObjectBase* object, bool keepSmallMap, ScriptValue** valueListHead,
                        ScriptValue** valueListTail) {
  if (object->slots != nullptr) {
    ReleaseSlotArray(object);
    object->slotCount = 0;
    object->slotCapacity = 0;
  }
  if (SlotMap* map = object->slotMap) {
    const bool keep = keepSmallMap && map->Capacity() <= SlotMap::kInitialCapacity;
    uint32_t cursor = 0;
    while (ScriptValue* value = keep ? map->TakeNext(&cursor) : map->Next(&cursor)) {
      ReleaseMemberValue(*value);
      if (valueListHead != nullptr) {
        PushRecord(value, valueListHead, valueListTail);
      } else {
        ReturnPooledValue(value);
      }
    }
    if (!keep) {
      delete map;
      object->slotMap = nullptr;
    }
  }
  FreeRuntimeBlocks(object);
  object->prototype = nullptr;
}

namespace {

void DisposeObjectImpl(KVObjectBase* object, bool keepSmallMap, bool callDispose) {
  if (object == nullptr) return;
  if (object->objectKind == OBJECT_KIND_METHOD) {
    UnregisterScriptObject(object);
    delete object;
    return;
  }
  if (object->objectKind == 1) {
    // An instance belongs to its room, which deletes it; disposal only takes
    // it away from the collector so that nothing owns it twice.
    UnregisterScriptObject(object);
    object->generation = 0;
    return;
  }
  if (object->tableIndex >= 0) {
    UnregisterScriptObject(object);
    object->generation = 0;
  }
  if (callDispose && DisposeEnabled) CallDisposeMember(object);
  object->className = nullptr;
  object->prototype = nullptr;
  FreeObjectContents(object, keepSmallMap, nullptr, nullptr);
  ReturnPooledObject(object);
}

}  // namespace

void DisposeObject(KVObjectBase* object, bool keepSmallMap) { DisposeObjectImpl(object, keepSmallMap, true); }

void DisposeObjectWithoutDisposeCall(KVObjectBase* object, bool keepSmallMap) {
  DisposeObjectImpl(object, keepSmallMap, false);
}

ScriptValue GetDisposeMethod(KVObjectBase* object) {
  if (object == nullptr || object->objectKind != OBJECT_KIND_STRUCT || object->slots != nullptr ||
      (object->flags & OBJECT_FLAG_DISPOSE_RAN) != 0) {
    return MakeUnsetValue();
  }
  ScriptValue method;
  GetProperty(object, method, "dispose");
  if (method.Kind() != KIND_OBJECT || !JS_IsCallable(method)) return MakeUnsetValue();
  return MakeObjectValue(method.object);
}

void DestroyPooledObjects() {
  while (KVObjectBase* object = ObjectPoolHead) {
    ObjectPoolHead = object->poolNext;
    delete object;
  }
  ObjectPoolCount = 0;
}

// ---------------------------------------------------------------------------
// Hooks of the value code

bool IsMethodValue(const KVObjectBase* object) {
  return object != nullptr && object->objectKind == OBJECT_KIND_METHOD;
}

bool MarkObjectVisited(KVObjectBase* object, uint32_t startMark, uint32_t mark) {
  if (object == nullptr || object->visitMark >= startMark) return false;
  object->visitMark = mark;
  return true;
}

bool CallObjectToString(KVObjectBase* object, ScriptValue& result) {
  ScriptValue method = MakeUnsetValue();
  GetPropertyValueCopy(object, method, "toString");
  const bool callable = method.Kind() == KIND_OBJECT && JS_IsCallable(method);
  if (callable) {
    FreeValue(result);
    result = MakeUndefinedValue();
    CallMethodValue(object, result, method, 0, nullptr);
  }
  FreeValue(method);
  return callable;
}
