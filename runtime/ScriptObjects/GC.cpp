#include "runtime/ScriptObjects/GC.h"

#include <algorithm>
#include <climits>

#include "runtime/Base/Value.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GCHandover.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Support/Console.h"

// The global object (head of the global scope chain), kept by the global
// variables module; a root of every collection.
extern KVObjectBase* GlobalScope;

GCGeneration GCGenerations[GC_GENERATION_COUNT];
uint32_t CollectionEpoch = 0;
int32_t NextGeneration = 0;
int32_t GCFrame = 0;
int32_t CollectedGeneration = GC_NO_COLLECTION;
int32_t MarkedCount = 0;
bool DisposeEnabled = true;
bool MultithreadSetting = true;

namespace {

constexpr const char* kSourceFile = "Files/Object/GC";
constexpr uint32_t kRememberedSetCapacity = 16;
// An emptied remembered set larger than this starts again at the first size.
constexpr uint32_t kRememberedSetShrinkCapacity = 1024;
constexpr float kInitialFreeRatio = 4096.0f;

bool CollectorOn = false;
bool MultithreadActive = false;

// Set before a root is marked: the next object marked is taken whatever its
// generation.
bool MarkRoot = false;
// Cleared while objects are marked only because a pending "dispose" call may
// reach them: that is no proof of reachability.
bool MarkClearsDisposeFlag = true;

// ---------------------------------------------------------------------------
// Growable arrays of the memory manager (the collector's own work lists)

template <typename T>
struct WorkList {
  T* items = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;

  void Push(T item) {
    if (count == capacity) {
      capacity = capacity == 0 ? 64 : capacity * 2;
      items = static_cast<T*>(MemoryManager::Realloc(items, uint32_t(capacity) * sizeof(T), kSourceFile, __LINE__));
    }
    items[count++] = item;
  }
  T Pop() { return items[--count]; }
  bool Empty() const { return count == 0; }
  void Clear() { count = 0; }
};

// Arrays already walked by the current marking (arrays carry no mark of the
// collector's own, and one array may be shared or hold itself).
struct ArrayAddressHash {
  static uint32_t Hash(SharedArray* array) {
    const uint64_t bits = uint64_t(uintptr_t(array)) >> 4;
    return uint32_t((bits * 0x9E3779B97F4A7C15ull) >> 32);
  }
  static bool Equal(SharedArray* a, SharedArray* b) { return a == b; }
};
using ArraySet = OpenHashMap<SharedArray*, SharedArray*, ArrayAddressHash>;

struct MarkingState {
  uint32_t* bitmap = nullptr;  // the bitmap of the running pass
  int32_t bitCount = 0;
  WorkList<KVObjectBase*> objects;
  WorkList<SharedArray*> arrays;
  ArraySet* visitedArrays = nullptr;
};
MarkingState Marking;

// The bitmap of the collections, kept between them.
uint32_t* MarkBitmap = nullptr;
int32_t MarkBitmapWords = 0;

// Owner stack of the write barrier.
WorkList<KVObjectBase*> GCOwnerStack;

// Registered roots.
WorkList<const GCRootProvider*> RootProviders;
WorkList<ScriptValue*> ValueRoots;
DsCollectorHooks DsHooks[7] = {};
void (*DsLock)() = nullptr;
void (*DsUnlock)() = nullptr;

// An unreachable object found by a sweep, with the table entry it sat in.
struct DeadEntry {
  KVObjectBase* object;
  int32_t index;
};
WorkList<DeadEntry> DeadObjects;
WorkList<KVObjectBase*> DisposeCandidates;

// ---------------------------------------------------------------------------
// Generation records

RememberedSet& SetOf(int32_t generation) {
  GCGeneration& record = GCGenerations[generation];
  if (record.rememberedSet == nullptr) record.rememberedSet = new RememberedSet(kRememberedSetCapacity);
  return *record.rememberedSet;
}

void ResetRange(GCGeneration& record) {
  record.lowestIndex = INT32_MAX;
  record.highestIndex = -1;
}

void WidenRange(int32_t generation, int32_t index) {
  if (generation < 0 || generation > GC_OLDEST_GENERATION || index < 0) return;
  GCGeneration& record = GCGenerations[generation];
  record.lowestIndex = std::min(record.lowestIndex, index);
  record.highestIndex = std::max(record.highestIndex, index);
}

void ResetGenerationRecord(int32_t generation) {
  GCGeneration& record = GCGenerations[generation];
  if (record.rememberedSet != nullptr) record.rememberedSet->Init(record.rememberedSet->Capacity());
  record.rootCount = 0;
  record.rootGeneration = generation;
  ResetRange(record);
  record.lastFrame = -1;
  record.baselineMarked = 0;
  record.marked = 0;
  record.freed = 0;
  record.freeRatio = kInitialFreeRatio;
  record.prevMaxAge = 0;
  record.maxAge = 0;
  record.promoteTo = 0;
  record.duration = 0;
}

// Sets the records up before any static constructor can allocate an object,
// and frees the remembered sets and root lists at process exit.
struct GenerationRecordsLifetime {
  GenerationRecordsLifetime() {
    for (int32_t g = 0; g < GC_GENERATION_COUNT; ++g) {
      GCGenerations[g].rememberedSet = new RememberedSet(kRememberedSetCapacity);
      ResetGenerationRecord(g);
    }
  }
  ~GenerationRecordsLifetime() {
    for (GCGeneration& record : GCGenerations) {
      delete record.rememberedSet;
      record.rememberedSet = nullptr;
      MemoryManager::Free(record.rootItems);
      record.rootItems = nullptr;
      record.rootCapacity = 0;
      record.rootCount = 0;
    }
  }
};
GenerationRecordsLifetime RecordsLifetime;

// ---------------------------------------------------------------------------
// Marking

void SetMarkBit(int32_t index) {
  if (index >= 0 && index < Marking.bitCount) Marking.bitmap[index >> 5] |= 1u << (index & 31);
}

bool MarkBitSet(const uint32_t* bitmap, int32_t index) { return (bitmap[index >> 5] >> (index & 31)) & 1u; }

// Marks one object and queues it for scanning; false when it was already
// marked by this pass.
bool MarkAndQueue(KVObjectBase* object) {
  if (object->markEpoch >= CollectionEpoch) return false;
  object->markEpoch = CollectionEpoch;
  ++MarkedCount;
  if (MarkClearsDisposeFlag) object->flags &= ~OBJECT_FLAG_DISPOSE_RAN;
  SetMarkBit(object->tableIndex);
  Marking.objects.Push(object);
  return true;
}

// An object reached through a reference: objects older than the collected
// generations are left alone (their young referents were recorded by the
// write barrier).
void VisitObject(KVObjectBase* object) {
  if (object == nullptr || object->generation > CollectedGeneration) return;
  MarkAndQueue(object);
}

void VisitValue(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_OBJECT:
    case KIND_ACCESSOR:
      VisitObject(value.object);
      break;
    case KIND_ARRAY:
      // Arrays are not script objects, but the objects in their elements
      // are held by whoever holds the array.
      if (value.array != nullptr && Marking.visitedArrays->Lookup(value.array) == nullptr) {
        Marking.visitedArrays->Insert(value.array, value.array);
        Marking.arrays.Push(value.array);
      }
      break;
    default:
      break;
  }
}

void ScanObject(KVObjectBase* object) {
  if (object->objectKind == OBJECT_KIND_METHOD) {
    auto* function = static_cast<CScriptRef*>(object);
    VisitValue(function->scope);
    VisitValue(function->boundSelf);
  }
  VisitObject(object->prototype);
  // The outer scope of a Locals object lives as long as the scope that
  // refers to it (a closure's scope chain).
  VisitObject(object->scopeLink);
  if (SlotMap* map = object->slotMap) {
    for (uint32_t i = 0; i < map->Capacity(); ++i) {
      if (map->IsUsed(i)) VisitValue(*map->SlotAt(i).value);
    }
  }
  if (object->slots != nullptr) {
    for (int32_t i = 0; i < object->slotCapacity; ++i) VisitValue(object->slots[i]);
  }
}

void ScanArray(SharedArray* array) {
  for (int32_t row = 0; row < array->rowCount; ++row) {
    const ArrayRow& line = array->rows[row];
    for (int32_t column = 0; column < line.length; ++column) VisitValue(line.elements[column]);
  }
}

// Marking runs on explicit work lists, so no depth of object graph can
// exhaust the machine stack.
void DrainMarking() {
  while (!Marking.objects.Empty() || !Marking.arrays.Empty()) {
    while (!Marking.objects.Empty()) ScanObject(Marking.objects.Pop());
    while (!Marking.arrays.Empty()) ScanArray(Marking.arrays.Pop());
  }
}

void BeginMarking(uint32_t* bitmap, int32_t bitCount) {
  Marking.bitmap = bitmap;
  Marking.bitCount = bitCount;
  if (Marking.visitedArrays == nullptr) Marking.visitedArrays = new ArraySet(64);
  else if (Marking.visitedArrays->Count() != 0) Marking.visitedArrays->Clear();
}

void MarkAsRoot(KVObjectBase* object) {
  MarkRoot = true;
  GC_MarkObject(object, Marking.bitmap, Marking.bitCount);
}

// The collections' bitmap, sized to the table and cleared.
void PrepareCollectionBitmap() {
  const int32_t words = (ObjectTable::capacity + 31) / 32;
  if (words > MarkBitmapWords) {
    MarkBitmap = static_cast<uint32_t*>(MemoryManager::Realloc(MarkBitmap, uint32_t(words) * 4, kSourceFile, __LINE__));
    MarkBitmapWords = words;
  }
  if (words > 0) std::fill(MarkBitmap, MarkBitmap + words, 0u);
  BeginMarking(MarkBitmap, words * 32);
}

// ---------------------------------------------------------------------------
// Roots

void PushRootVisit(KVObjectBase* object, void* context) {
  GC_PushRoot(static_cast<GCGeneration*>(context), object, true);
}

void MarkRootVisit(KVObjectBase* object, void* /*context*/) {
  if (object != nullptr) MarkAsRoot(object);
}

// The global object is not among them: it is remembered by the oldest
// generation, and the write barrier records what it holds for the others.
void PushFreshRoots(GCGeneration& record) {
  for (int32_t i = 0; i < RootProviders.count; ++i) RootProviders.items[i]->visitRoots(PushRootVisit, &record);
  for (int32_t i = 0; i < ValueRoots.count; ++i) GC_PushValueRoot(*ValueRoots.items[i], &record);
  if (DsLock != nullptr) DsLock();
  for (const DsCollectorHooks& hooks : DsHooks) {
    if (hooks.pushRoots != nullptr) hooks.pushRoots(&record);
  }
  if (DsUnlock != nullptr) DsUnlock();
}

void MarkEveryRoot() {
  if (GlobalScope != nullptr) MarkAsRoot(GlobalScope);
  for (int32_t i = 0; i < RootProviders.count; ++i) RootProviders.items[i]->visitRoots(MarkRootVisit, nullptr);
  for (int32_t i = 0; i < ValueRoots.count; ++i) GC_MarkValue(*ValueRoots.items[i], Marking.bitmap, Marking.bitCount);
  if (DsLock != nullptr) DsLock();
  for (const DsCollectorHooks& hooks : DsHooks) {
    if (hooks.mark != nullptr) hooks.mark(Marking.bitmap, Marking.bitCount);
  }
  if (DsUnlock != nullptr) DsUnlock();
}

// ---------------------------------------------------------------------------
// Sweeping

// The callable "dispose" member of a struct, ignoring whether it has run.
ScriptValue FindDisposeMember(KVObjectBase* object) {
  ScriptValue method;
  GetProperty(object, method, "dispose");
  if (method.Kind() != KIND_OBJECT || !JS_IsCallable(method)) return MakeUnsetValue();
  return MakeObjectValue(method.object);
}

void CallDispose(KVObjectBase* object) {
  const ScriptValue method = FindDisposeMember(object);
  if (method.Kind() != KIND_OBJECT) return;
  ScriptValue result = MakeUndefinedValue();
  CallMethodValue(object, result, method, 0, nullptr);
  FreeValue(result);
}

// Collects the unmarked objects of generations 0..g inside the window of
// those generations, stopping once as many entries were seen as the table
// held.
void FindUnmarkedObjects(int32_t g) {
  DeadObjects.Clear();
  int32_t lowest = INT32_MAX;
  int32_t highest = -1;
  for (int32_t k = 0; k <= g; ++k) {
    lowest = std::min(lowest, GCGenerations[k].lowestIndex);
    highest = std::max(highest, GCGenerations[k].highestIndex);
  }
  highest = std::min(highest, ObjectTable::capacity - 1);
  const int32_t tableCount = ObjectTable::count;
  int32_t seen = 0;
  for (int32_t index = std::max(lowest, 0); index <= highest && seen < tableCount;) {
    if ((index & 31) == 0 && index + 31 <= highest && MarkBitmap[index >> 5] == 0xFFFFFFFFu) {
      seen += 32;
      index += 32;
      continue;
    }
    KVObjectBase* object = ObjectTable::items[index];
    if (object != nullptr) {
      ++seen;
      if (!MarkBitSet(MarkBitmap, index) && object->generation <= g) DeadObjects.Push({object, index});
    }
    ++index;
  }
}

// Unreachable structs whose "dispose" has yet to run. Everything they can
// reach is marked, so that the dispose calls after the sweep find their
// members intact; it is freed with them by a later collection.
void KeepDisposeCandidates(int32_t g) {
  DisposeCandidates.Clear();
  for (int32_t i = 0; i < DeadObjects.count; ++i) {
    KVObjectBase* object = DeadObjects.items[i].object;
    if (DisposeEnabled && GetDisposeMethod(object).Kind() == KIND_OBJECT) DisposeCandidates.Push(object);
  }
  if (DisposeCandidates.Empty()) return;
  CollectedGeneration = g;
  MarkClearsDisposeFlag = false;
  for (int32_t i = 0; i < DisposeCandidates.count; ++i) MarkAsRoot(DisposeCandidates.items[i]);
  MarkClearsDisposeFlag = true;
  CollectedGeneration = GC_NO_COLLECTION;
  for (int32_t i = 0; i < DisposeCandidates.count; ++i) {
    DisposeCandidates.items[i]->flags |= OBJECT_FLAG_DISPOSE_RAN;
  }
}

void RemoveFromSetsUpTo(KVObjectBase* object, int32_t g) {
  for (int32_t k = 0; k <= g; ++k) {
    if (GCGenerations[k].rememberedSet != nullptr) GCGenerations[k].rememberedSet->Remove(object);
  }
}

// Frees the dead objects that nothing kept: method values at once, others
// to the collector thread's batch (or at once without the thread).
int32_t FreeDeadObjects(int32_t g) {
  int32_t freed = DisposeCandidates.count;
  for (int32_t i = 0; i < DeadObjects.count; ++i) {
    const DeadEntry entry = DeadObjects.items[i];
    KVObjectBase* object = entry.object;
    if (object->markEpoch >= CollectionEpoch) continue;  // kept for a dispose call
    // Instances belong to their room, which deletes them.
    if (object->objectKind == 1) continue;
    if (object->tableIndex != entry.index) {
      DebugConsole->Output("Entry in wrong slot - entry = %d, actual = %d\n", object->tableIndex, entry.index);
    }
    RemoveFromSetsUpTo(object, g);
    if (object->objectKind == OBJECT_KIND_METHOD || !MultithreadActive) {
      DisposeObjectWithoutDisposeCall(object, false);
    } else {
      ObjectTable::Remove(entry.index);
      object->tableIndex = -1;
      GCHandover_AddToBatch(object);
    }
    ++freed;
  }
  return freed;
}

// The dispose calls of this collection, after the sweep: with the collector
// thread the struct stays registered until a later collection finds it
// unreachable again; without it the struct is pooled now.
void RunDisposeCalls(int32_t g) {
  for (int32_t i = 0; i < DisposeCandidates.count; ++i) {
    KVObjectBase* object = DisposeCandidates.items[i];
    CallDispose(object);
    if (!MultithreadActive) {
      RemoveFromSetsUpTo(object, g);
      DisposeObjectWithoutDisposeCall(object, false);
    }
  }
  DisposeCandidates.Clear();
}

// ---------------------------------------------------------------------------
// Promotion

// After a collection of generation g >= 2: remembered sets move up one
// generation, objects of generations below g - 1 are promoted by one, and
// the table is compacted in index order.
void PromoteAndCompact(int32_t g) {
  for (int32_t k = g - 2; k >= 0; --k) {
    RememberedSet& from = SetOf(k);
    RememberedSet& to = SetOf(k + 1);
    for (uint32_t i = 0; i < from.Capacity(); ++i) {
      if (from.IsUsed(i)) to.Insert(from.SlotAt(i).key, from.SlotAt(i).value);
    }
    // A set that once held many objects would otherwise be walked at its
    // old size by every later collection of its generation.
    if (from.Capacity() > kRememberedSetShrinkCapacity) from.Init(kRememberedSetCapacity);
    else from.Clear();
  }
  for (GCGeneration& record : GCGenerations) ResetRange(record);
  int32_t write = 0;
  for (int32_t read = 0; read < ObjectTable::capacity; ++read) {
    KVObjectBase* object = ObjectTable::items[read];
    if (object == nullptr) continue;
    if (object->generation < g - 1) ++object->generation;
    if (read != write) {
      ObjectTable::items[write] = object;
      ObjectTable::items[read] = nullptr;
      object->tableIndex = write;
    }
    WidenRange(object->generation, write);
    ++write;
  }
  ObjectTable::freeHint = write;
}

void RecordStatistics(int32_t g, int32_t frame, int32_t maxAge, int64_t start) {
  GCGeneration& record = GCGenerations[g];
  if (record.lastFrame == -1) {
    record.baselineMarked = MarkedCount;
    record.promoteTo = g;
  } else if (frame > record.lastFrame + 1) {
    record.promoteTo = g;
    for (int32_t k = g + 1; k < GC_GENERATION_COUNT; ++k) {
      if (GCGenerations[k].lastFrame > record.lastFrame) {
        record.baselineMarked = MarkedCount;
        record.freeRatio = MarkedCount == 0 ? kInitialFreeRatio : float(record.freed) / float(MarkedCount);
        record.prevMaxAge = maxAge;
        record.promoteTo = k;
      }
    }
  }
  record.maxAge = maxAge;
  record.lastFrame = frame;
  record.marked = MarkedCount;
  record.duration = GetTimeMicroseconds() - start;
}

// Marks the remembered set of generation g as roots; answers the largest age
// of a remembered object of exactly that generation.
int32_t MarkRememberedSet(int32_t g) {
  int32_t maxAge = 0;
  RememberedSet& set = SetOf(g);
  if (set.Count() == 0) return 0;
  for (uint32_t i = 0; i < set.Capacity(); ++i) {
    if (!set.IsUsed(i)) continue;
    KVObjectBase* object = set.SlotAt(i).key;
    if (object->generation == g) maxAge = std::max(maxAge, int32_t(CollectionEpoch - object->allocEpoch));
    MarkAsRoot(object);
  }
  return maxAge;
}

// Waits for the batch the collector thread may still be emptying and
// returns what it emptied to the pools.
void FinishPendingBatch() {
  GCHandover_WaitForBatch();
  GCHandover_ReturnFreed();
}

}  // namespace

// ---------------------------------------------------------------------------
// Public state

void GC_SetEnabled(bool on) { CollectorOn = on; }
bool GC_IsEnabled() { return CollectorOn; }

// ---------------------------------------------------------------------------
// Write barrier and owners

void WriteBarrier(KVObjectBase* owner, KVObjectBase* referenced) {
  if (!CollectorOn || owner == nullptr || referenced == nullptr) return;
  const int32_t ownerGeneration = owner->generation;
  const int32_t referencedGeneration = referenced->generation;
  if (ownerGeneration <= referencedGeneration) return;
  SetOf(referencedGeneration).Insert(referenced, referenced);
  for (int32_t k = referencedGeneration + 1; k < ownerGeneration; ++k) SetOf(k).Insert(owner, owner);
}

void PushGCOwner(KVObjectBase* object) {
  if (CollectorOn) GCOwnerStack.Push(object);
}

int32_t PopGCOwner() {
  if (GCOwnerStack.count > 0) --GCOwnerStack.count;
  return GCOwnerStack.count;
}

KVObjectBase* CurrentGCOwner() {
  return GCOwnerStack.count > 0 ? GCOwnerStack.items[GCOwnerStack.count - 1] : nullptr;
}

void RemoveFromRememberedSets(KVObjectBase* object) {
  if (object == nullptr) return;
  RemoveFromSetsUpTo(object, std::min(object->generation, GC_OLDEST_GENERATION));
}

void RemoveFromAllRememberedSets(KVObjectBase* object) {
  if (object != nullptr) RemoveFromSetsUpTo(object, GC_OLDEST_GENERATION);
}

void GC_NoteNewObject(KVObjectBase* object) {
  if (CollectorOn) WidenRange(0, object->tableIndex);
}

void GC_AdoptGlobalObject(KVObjectBase* object) {
  if (object == nullptr) return;
  object->generation = GC_OLDEST_GENERATION;
  object->scopeLink = nullptr;
  WidenRange(GC_OLDEST_GENERATION, object->tableIndex);
  if (CollectorOn) SetOf(GC_OLDEST_GENERATION).Insert(object, object);
}

// ---------------------------------------------------------------------------
// Marking entry points

void GC_MarkObject(KVObjectBase* object, uint32_t* bitmap, int32_t bitCount) {
  if (object == nullptr) return;
  if (!MarkRoot && object->generation > CollectedGeneration) return;
  MarkRoot = false;
  Marking.bitmap = bitmap;
  Marking.bitCount = bitCount;
  if (Marking.visitedArrays == nullptr) Marking.visitedArrays = new ArraySet(64);
  if (MarkAndQueue(object)) DrainMarking();
}

void GC_MarkValue(const ScriptValue& value, uint32_t* bitmap, int32_t bitCount) {
  Marking.bitmap = bitmap;
  Marking.bitCount = bitCount;
  if (Marking.visitedArrays == nullptr) Marking.visitedArrays = new ArraySet(64);
  if (value.Kind() == KIND_OBJECT || value.Kind() == KIND_ACCESSOR) {
    // A value held outside every object is a root of its own.
    if (value.object != nullptr) MarkAsRoot(value.object);
    return;
  }
  VisitValue(value);
  DrainMarking();
}

void GC_PushRoot(GCGeneration* generation, KVObjectBase* object, bool force) {
  if (generation == nullptr || object == nullptr) return;
  // Without force only objects that this collection may free are taken; an
  // older one holds its young referents through the remembered sets.
  if (!force && object->generation > generation->rootGeneration) return;
  if (generation->rootCount == generation->rootCapacity) {
    generation->rootCapacity = generation->rootCapacity == 0 ? 1 : generation->rootCapacity * 2;
    generation->rootItems = static_cast<KVObjectBase**>(MemoryManager::Realloc(
        generation->rootItems, uint32_t(generation->rootCapacity) * sizeof(KVObjectBase*), kSourceFile, __LINE__));
  }
  generation->rootItems[generation->rootCount++] = object;
}

namespace {

void PushArrayRoots(SharedArray* array, GCGeneration* generation) {
  WorkList<SharedArray*>& pending = Marking.arrays;
  const int32_t base = pending.count;
  if (Marking.visitedArrays->Lookup(array) != nullptr) return;
  Marking.visitedArrays->Insert(array, array);
  pending.Push(array);
  while (pending.count > base) {
    SharedArray* current = pending.Pop();
    for (int32_t row = 0; row < current->rowCount; ++row) {
      const ArrayRow& line = current->rows[row];
      for (int32_t column = 0; column < line.length; ++column) {
        const ScriptValue& element = line.elements[column];
        if (element.Kind() == KIND_ARRAY && element.array != nullptr &&
            Marking.visitedArrays->Lookup(element.array) == nullptr) {
          Marking.visitedArrays->Insert(element.array, element.array);
          pending.Push(element.array);
        } else if (element.Kind() == KIND_OBJECT || element.Kind() == KIND_ACCESSOR) {
          GC_PushRoot(generation, element.object, true);
        }
      }
    }
  }
}

}  // namespace

void GC_PushValueRoot(const ScriptValue& value, GCGeneration* generation) {
  if (value.Kind() == KIND_OBJECT || value.Kind() == KIND_ACCESSOR) {
    GC_PushRoot(generation, value.object, true);
  } else if (value.Kind() == KIND_ARRAY && value.array != nullptr) {
    if (Marking.visitedArrays == nullptr) Marking.visitedArrays = new ArraySet(64);
    PushArrayRoots(value.array, generation);
  }
}

// ---------------------------------------------------------------------------
// Root registration

void GC_RegisterRootProvider(const GCRootProvider* provider) {
  if (provider == nullptr) return;
  for (int32_t i = 0; i < RootProviders.count; ++i) {
    if (RootProviders.items[i] == provider) return;
  }
  RootProviders.Push(provider);
}

void GC_UnregisterRootProvider(const GCRootProvider* provider) {
  for (int32_t i = 0; i < RootProviders.count; ++i) {
    if (RootProviders.items[i] != provider) continue;
    std::copy(RootProviders.items + i + 1, RootProviders.items + RootProviders.count, RootProviders.items + i);
    --RootProviders.count;
    return;
  }
}

void GC_AddValueRoot(ScriptValue* value) {
  if (value != nullptr) ValueRoots.Push(value);
}

void GC_RemoveValueRoot(ScriptValue* value) {
  for (int32_t i = ValueRoots.count - 1; i >= 0; --i) {
    if (ValueRoots.items[i] != value) continue;
    std::copy(ValueRoots.items + i + 1, ValueRoots.items + ValueRoots.count, ValueRoots.items + i);
    --ValueRoots.count;
    return;
  }
}

void GC_RegisterDsCollectorHooks(int32_t dsKind, const DsCollectorHooks& hooks) {
  if (dsKind >= 1 && dsKind <= 6) DsHooks[dsKind] = hooks;
}

void GC_RegisterDsLock(void (*lock)(), void (*unlock)()) {
  DsLock = lock;
  DsUnlock = unlock;
}

// ---------------------------------------------------------------------------
// Collections

void GC_Collect(int32_t g, int32_t frame, bool freshRoots) {
  if (!CollectorOn || g < 0 || g > GC_OLDEST_GENERATION) return;
  ++CollectionEpoch;
  if (MultithreadActive) FinishPendingBatch();
  MultithreadActive = MultithreadSetting && GCHandover_ThreadRunning();
  const int64_t start = GetTimeMicroseconds();

  PrepareCollectionBitmap();
  GCGeneration& record = GCGenerations[g];
  record.rootCount = 0;
  if (freshRoots) PushFreshRoots(record);

  CollectedGeneration = g;
  MarkedCount = 0;
  const int32_t maxAge = MarkRememberedSet(g);
  for (int32_t i = 0; i < record.rootCount; ++i) MarkAsRoot(record.rootItems[i]);
  CollectedGeneration = GC_NO_COLLECTION;

  FindUnmarkedObjects(g);
  KeepDisposeCandidates(g);
  record.freed = FreeDeadObjects(g);
  DeadObjects.Clear();
  RunDisposeCalls(g);
  if (MultithreadActive) GCHandover_PostBatch();

  if (g >= 2) PromoteAndCompact(g);
  RecordStatistics(g, frame, maxAge, start);
}

void GC_FrameStep() {
  if (!CollectorOn) return;
  const int32_t g = NextGeneration;
  GC_Collect(g, GCFrame, true);
  GCGeneration& record = GCGenerations[g];
  int32_t promote = 0;
  if (record.baselineMarked != 0 && record.marked > 200) {
    if (float(record.marked) / float(record.baselineMarked) > 2.0f) {
      promote = 1;
    } else if (record.freeRatio > 0.0f) {
      const float ratio = float(record.freed) / float(record.marked);
      if (ratio < 4.0f && ratio / record.freeRatio < 0.5f) promote = 1;
      record.freeRatio *= 1.1f;
    }
    if (promote == 0 && g == 1 && GCGenerations[0].duration > 0 &&
        double(GCGenerations[1].duration) / double(GCGenerations[0].duration) > 2.0) {
      promote = 1;
    }
    if (promote < 2 && g < 2) {
      if (record.maxAge > 30) {
        promote = 1;
      } else if (record.promoteTo > g && record.maxAge >= record.prevMaxAge) {
        promote = std::min(record.promoteTo - g + 1, 2);
      }
    }
    if (promote > 0) {
      if (g + promote < GC_GENERATION_COUNT) {
        NextGeneration = g + promote;
        ++GCFrame;
        return;
      }
      GCGenerations[GC_OLDEST_GENERATION].baselineMarked = GCGenerations[GC_OLDEST_GENERATION].marked;
    }
  }
  NextGeneration = 0;
  ++GCFrame;
}

bool GC_CollectUnreachable(KVObjectBase* object) {
  if (!CollectorOn) return false;
  FinishPendingBatch();
  ++CollectionEpoch;
  const int32_t words = (ObjectTable::capacity + 31) / 32;
  auto* bitmap = static_cast<uint32_t*>(MemoryManager::Alloc(uint32_t(std::max(words, 1)) * 4, kSourceFile, __LINE__, true));
  BeginMarking(bitmap, words * 32);
  CollectedGeneration = GC_NO_COLLECTION;
  MarkedCount = 0;
  MarkEveryRoot();

  if (object != nullptr) {
    const int32_t index = object->tableIndex;
    const bool unreachable = index < 0 || index >= words * 32 || !MarkBitSet(bitmap, index);
    MemoryManager::Free(bitmap);
    return unreachable;
  }
  // Every dispose call runs before anything is freed, so the methods find
  // the objects they reach intact.
  DeadObjects.Clear();
  for (int32_t index = 0; index < ObjectTable::capacity; ++index) {
    KVObjectBase* entry = ObjectTable::items[index];
    if (entry != nullptr && !MarkBitSet(bitmap, index) && entry->objectKind != 1) DeadObjects.Push({entry, index});
  }
  MemoryManager::Free(bitmap);
  Marking.bitmap = nullptr;
  Marking.bitCount = 0;
  for (int32_t i = 0; i < DeadObjects.count; ++i) {
    KVObjectBase* dead = DeadObjects.items[i].object;
    if (DisposeEnabled && GetDisposeMethod(dead).Kind() == KIND_OBJECT) {
      dead->flags |= OBJECT_FLAG_DISPOSE_RAN;
      CallDispose(dead);
    }
  }
  for (int32_t i = 0; i < DeadObjects.count; ++i) DisposeObjectWithoutDisposeCall(DeadObjects.items[i].object, false);
  DeadObjects.Clear();
  return false;
}

// ---------------------------------------------------------------------------
// Lifecycle

void GC_WaitForBatch() { FinishPendingBatch(); }

void GC_Reset() {
  if (!CollectorOn) return;
  FinishPendingBatch();
  NextGeneration = 0;
  GCFrame = 0;
  for (int32_t g = 0; g < GC_GENERATION_COUNT; ++g) ResetGenerationRecord(g);
}

void GC_Shutdown() {
  if (!CollectorOn) return;
  FinishPendingBatch();
  DisposeEnabled = false;
  while (ObjectTable::count > 0) {
    const int32_t before = ObjectTable::count;
    for (int32_t index = 0; index < ObjectTable::capacity; ++index) {
      if (KVObjectBase* object = ObjectTable::items[index]) DisposeObject(object, false);
    }
    if (ObjectTable::count >= before) break;  // nothing left that disposal removes
  }
  GlobalScope = nullptr;
  ObjectPrototype = nullptr;
  FunctionPrototype = nullptr;
  DisposeEnabled = true;
}
