#include "runtime/DataStructures/DsRegistry.h"

#include <cmath>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Support/Error.h"

double DsPrecision = DEFAULT_DS_PRECISION;

DsTable<CDS_Map> DsMapTable;
DsTable<CDS_List> DsListTable;
DsTable<CDS_Stack> DsStackTable;
DsTable<CDS_Queue> DsQueueTable;
DsTable<CDS_Grid> DsGridTable;
DsTable<CDS_Priority> DsPriorityTable;

void SetDsPrecision(double precision) { DsPrecision = std::fabs(precision); }

ScriptValue* DsResizeValueStorage(ScriptValue* storage, int64_t places) {
  if (places <= 0) return storage;
  // The memory manager takes 32-bit sizes: a larger request must not wrap
  // around to a small block that the caller would then overrun.
  constexpr int64_t kMaxPlaces = int64_t(UINT32_MAX) / int64_t(sizeof(ScriptValue));
  if (places > kMaxPlaces) OnOutOfMemory(size_t(places) * sizeof(ScriptValue));
  return static_cast<ScriptValue*>(MEM_REALLOC(storage, uint32_t(places * int64_t(sizeof(ScriptValue)))));
}

// ---------------------------------------------------------------------------
// DsMutex

namespace {

// Made on first use by whichever thread takes it first (the function-local
// static makes that safe when two threads race to it) and never destroyed,
// so that threads still running at process exit can take it.
Mutex& DsMutex() {
  static Mutex* mutex = new Mutex("DsMutex");
  return *mutex;
}

}  // namespace

void DsMutex_Lock() { DsMutex().Lock(); }
void DsMutex_Unlock() { DsMutex().Unlock(); }

// ---------------------------------------------------------------------------
// Tables

int32_t DsTableBase::TakeSlot() {
  RegisterDsCollectorHooks();
  for (int32_t index = 0; index < used_; ++index) {
    if (slots_[index] == nullptr) return index;
  }
  if (used_ >= capacity_) {
    const int32_t grown = used_ + kGrowth;
    slots_ = static_cast<DsStructure**>(MEM_REALLOC(slots_, uint32_t(grown) * sizeof(DsStructure*)));
    // The memory manager zeroes the added bytes; clear them anyway so that a
    // block it reused cannot leave stale pointers behind.
    std::memset(slots_ + capacity_, 0, size_t(grown - capacity_) * sizeof(DsStructure*));
    capacity_ = grown;
  }
  return used_++;
}

int32_t DsTableBase::Insert(DsStructure* structure) {
  const int32_t index = TakeSlot();
  slots_[index] = structure;
  return index;
}

void DsTableBase::Store(int32_t index, DsStructure* structure) {
  if (index >= 0 && index < used_) slots_[index] = structure;
}

DsStructure* DsTableBase::Detach(int32_t index) {
  if (index < 0 || index >= used_) return nullptr;
  DsStructure* structure = slots_[index];
  slots_[index] = nullptr;
  return structure;
}

bool DsTableBase::Destroy(int32_t index) {
  DsStructure* structure = Detach(index);
  if (structure == nullptr) return false;
  delete structure;
  return true;
}

void DsTableBase::DestroyAll() {
  for (int32_t index = 0; index < used_; ++index) Destroy(index);
}

int32_t DsTableBase::CountLive() const {
  int32_t live = 0;
  for (int32_t index = 0; index < used_; ++index) live += slots_[index] != nullptr;
  return live;
}

void DsTableBase::ResetForTests() {
  MEM_FREE(slots_);
  slots_ = nullptr;
  capacity_ = 0;
  used_ = 0;
}

DsTableBase* DsTableOfKind(int32_t kind) {
  switch (kind) {
    case DS_KIND_MAP: return &DsMapTable;
    case DS_KIND_LIST: return &DsListTable;
    case DS_KIND_STACK: return &DsStackTable;
    case DS_KIND_QUEUE: return &DsQueueTable;
    case DS_KIND_GRID: return &DsGridTable;
    case DS_KIND_PRIORITY: return &DsPriorityTable;
    default: return nullptr;
  }
}

namespace {

DsStructure* const* SlotsAndUsed(const DsTableBase& table, int32_t* used) {
  if (used != nullptr) *used = table.Used();
  return table.Slots();
}

}  // namespace

DsStructure* const* GetDsGridTable(int32_t* used) { return SlotsAndUsed(DsGridTable, used); }
DsStructure* const* GetDsStackTable(int32_t* used) { return SlotsAndUsed(DsStackTable, used); }
DsStructure* const* GetDsQueueTable(int32_t* used) { return SlotsAndUsed(DsQueueTable, used); }
DsStructure* const* GetDsPriorityTable(int32_t* used) { return SlotsAndUsed(DsPriorityTable, used); }

int32_t CountDsMaps() { return DsMapTable.CountLive(); }
int32_t CountDsLists() { return DsListTable.CountLive(); }
int32_t CountDsGrids() { return DsGridTable.CountLive(); }
int32_t CountDsStacks() { return DsStackTable.CountLive(); }
int32_t CountDsQueues() { return DsQueueTable.CountLive(); }
int32_t CountDsPriorities() { return DsPriorityTable.CountLive(); }

// ---------------------------------------------------------------------------
// Nested structures

namespace {

// Destroys the structure at `index` of the table unless it is the one being
// cleared higher up the chain (a structure that owns itself). False when
// the index names no structure.
bool DestroyOwned(DsTableBase& table, int32_t index) {
  DsStructure* structure = table.Lookup(index);
  if (structure == nullptr) return false;
  if (!structure->IsBeingCleared()) table.Destroy(index);
  return true;
}

// The index a marked value names. A marked text that is no number names
// nothing (its conversion error is kept quiet: a clear never raises one).
bool MarkedIndex(const ScriptValue& value, int32_t* index) {
  if (ValueIsNumber(value)) {
    *index = ValueToInt32(value);
    return true;
  }
  ErrorSuppressionScope quiet;
  *index = ValueToInt32(value);
  return !quiet.ErrorRaised();
}

}  // namespace

void DsDestroyMarkedStructure(const ScriptValue& value) {
  if (!DsValueIsMarked(value)) return;
  DsMutexLock lock;
  int32_t index = -1;
  if (!MarkedIndex(value, &index)) return;
  // The map mark wins; a list mark is followed only when no live map was
  // named through a map mark.
  if ((value.kind & DS_MARK_MAP) && DestroyOwned(DsMapTable, index)) return;
  if (value.kind & DS_MARK_LIST) DestroyOwned(DsListTable, index);
}

void DestroyAllDataStructures() {
  DsMutexLock lock;
  DsMapTable.DestroyAll();
  DsListTable.DestroyAll();
  DsStackTable.DestroyAll();
  DsQueueTable.DestroyAll();
  DsGridTable.DestroyAll();
  DsPriorityTable.DestroyAll();
  ForgetAsyncEventMaps();
}
