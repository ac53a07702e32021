// The collector of script objects: generational (four generations),
// non-moving mark and sweep, one collection per frame.
//
// References from older objects to younger ones are recorded by the write
// barrier in per-generation remembered sets; those sets, plus the roots that
// modules register here (the global object, the room's instances, the data
// structures, values held by native code), are where marking starts.
// Unreachable objects leave the ObjectTable on the main thread; their members
// are released on the "GC Thread", which hands the emptied objects and value
// records back to the pools before the next collection.
//
// While the collector is off (the game data's header did not enable it)
// every operation here does nothing and objects are freed only by explicit
// disposal.
#pragma once

#include <cstdint>

#include "runtime/Platform/OpenHashMap.h"

class KVObjectBase;
class Thread;
struct ScriptValue;

constexpr int32_t GC_GENERATION_COUNT = 4;
constexpr int32_t GC_OLDEST_GENERATION = 3;
// CollectedGeneration outside a collection: nothing is filtered.
constexpr int32_t GC_NO_COLLECTION = 4;

// ---------------------------------------------------------------------------
// State

// On when the game data's header enables the collector.
void GC_SetEnabled(bool on);
bool GC_IsEnabled();

// The remembered set: objects keyed by their own address.
struct RememberedSetHash {
  static uint32_t Hash(KVObjectBase* object) { return uint32_t((uintptr_t(object) >> 8) + 1); }
  static bool Equal(KVObjectBase* a, KVObjectBase* b) { return a == b; }
};
using RememberedSet = OpenHashMap<KVObjectBase*, KVObjectBase*, RememberedSetHash>;

struct GCGeneration {
  RememberedSet* rememberedSet;  // roots of this generation's collections
  KVObjectBase** rootItems;      // root list of the current collection
  int32_t rootCount;
  int32_t rootCapacity;
  int32_t rootGeneration;        // this record's generation number
  int32_t lowestIndex;           // ObjectTable index range of this generation's objects
  int32_t highestIndex;          //   (INT32_MAX / -1 when empty)
  int32_t lastFrame;             // GCFrame of the last collection, -1 never
  int32_t baselineMarked;
  int32_t marked;
  int32_t freed;
  float freeRatio;
  int32_t prevMaxAge;
  int32_t maxAge;
  int32_t promoteTo;
  int64_t duration;              // microseconds of the last collection
};
extern GCGeneration GCGenerations[GC_GENERATION_COUNT];

extern uint32_t CollectionEpoch;   // raised at the start of every collection
extern int32_t NextGeneration;     // generation the next frame collects
extern int32_t GCFrame;            // the collector's frame counter
extern int32_t CollectedGeneration;
extern int32_t MarkedCount;
extern bool DisposeEnabled;        // gates struct "dispose" calls (off during shut-down)
extern bool MultithreadSetting;    // "MultithreadGCOn" / "MultithreadGCOff"

// ---------------------------------------------------------------------------
// Write barrier and the owner stack

// Records that `owner` now holds a reference to `referenced`. Every store of
// an object reference into a member of an object goes through it.
void WriteBarrier(KVObjectBase* owner, KVObjectBase* referenced);

// The object whose members are being written, for writers that do not know
// it (compiled code, value copies). Null pushes are allowed.
void PushGCOwner(KVObjectBase* object);
int32_t PopGCOwner();
KVObjectBase* CurrentGCOwner();

// Push/pop for a scope.
class GCOwnerScope {
 public:
  explicit GCOwnerScope(KVObjectBase* owner) { PushGCOwner(owner); }
  ~GCOwnerScope() { PopGCOwner(); }
  GCOwnerScope(const GCOwnerScope&) = delete;
  GCOwnerScope& operator=(const GCOwnerScope&) = delete;
};

// Removes the object from the remembered sets of generations 0 to its own.
void RemoveFromRememberedSets(KVObjectBase* object);
// Removes the object from every remembered set (an object being deleted).
void RemoveFromAllRememberedSets(KVObjectBase* object);

// A new object entered the ObjectTable: widens generation 0's index range.
void GC_NoteNewObject(KVObjectBase* object);
// Makes `object` the global object's record for the collector: generation 3
// and a member of generation 3's remembered set.
void GC_AdoptGlobalObject(KVObjectBase* object);

// ---------------------------------------------------------------------------
// Collections

// The per-frame entry: one collection of the generation the scheduler chose.
void GC_FrameStep();
// Collects generation g and every younger one (g above 3 does nothing).
void GC_Collect(int32_t generation, int32_t frame, bool freshRoots);
// A full reachability pass from every root. Given an object: answers whether
// it is unreachable and frees nothing. Without one: disposes of every
// unreachable object and answers false (game end).
bool GC_CollectUnreachable(KVObjectBase* object);

// Marking, for the hooks of modules that hold objects.
void GC_MarkObject(KVObjectBase* object, uint32_t* bitmap, int32_t bitCount);
// Marks the object of a KIND_OBJECT or KIND_ACCESSOR value.
void GC_MarkValue(const ScriptValue& value, uint32_t* bitmap, int32_t bitCount);
// Appends a root to a generation's root list. Without `force` an object is
// taken only when it belongs to the generations that collection covers.
void GC_PushRoot(GCGeneration* generation, KVObjectBase* object, bool force);
// Appends the object of a KIND_OBJECT or KIND_ACCESSOR value.
void GC_PushValueRoot(const ScriptValue& value, GCGeneration* generation);

// ---------------------------------------------------------------------------
// Roots held outside script objects

// A module that holds script objects outside other objects (the room's
// instance lists, the layer and camera script instances, ...) enumerates them
// through `visitRoots`, calling `visit` once per object it holds.
using GCRootVisit = void (*)(KVObjectBase* object, void* context);
struct GCRootProvider {
  const char* name;
  void (*visitRoots)(GCRootVisit visit, void* context);
};
// The provider record must outlive its registration; registering it twice
// changes nothing.
void GC_RegisterRootProvider(const GCRootProvider* provider);
void GC_UnregisterRootProvider(const GCRootProvider* provider);

// Values that native code keeps (the object runtime's prototypes and
// constructors, a test's local): their objects are roots of every collection.
void GC_AddValueRoot(ScriptValue* value);
void GC_RemoveValueRoot(ScriptValue* value);

// The data structures, one set of hooks per kind (DsKind 1..6): pushRoots
// appends every held object (KIND_OBJECT or KIND_ACCESSOR values; map keys
// and values) to the generation's root list with GC_PushValueRoot; mark marks
// them with GC_MarkValue. Both run while the collector holds the ds lock.
struct DsCollectorHooks {
  void (*pushRoots)(GCGeneration* generation);
  void (*mark)(uint32_t* bitmap, int32_t bitCount);
};
void GC_RegisterDsCollectorHooks(int32_t dsKind, const DsCollectorHooks& hooks);
// The "DsMutex" operations, taken around the ds hooks.
void GC_RegisterDsLock(void (*lock)(), void (*unlock)());

// ---------------------------------------------------------------------------
// Thread and lifecycle

// Starts the "GC Thread" once per run.
void StartGCThread();
int GC_ThreadMain(Thread* thread);
// Stops and joins the "GC Thread" (process exit and tests).
void StopGCThread();
// Shut-down: waits for a pending batch, resets the schedule and every
// generation record.
void GC_Reset();
// Shut-down: disposes of every registered object with "dispose" calls off.
void GC_Shutdown();

// Waits until the collector thread has emptied the posted batch and returns
// the emptied objects and values to the pools (tests and benchmarks).
void GC_WaitForBatch();
