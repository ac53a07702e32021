// The lists instances live on: the room's depth-ordered list, the pending
// lists of the step phases, and the table of room instances by id.
#include <cmath>
#include <cstring>

#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// Room instance ids are handed out in sequence, so the low bits spread them
// evenly over the buckets.
constexpr uint32_t kIdTableBuckets = 4096;

}  // namespace

PendingInstanceList ChangedObjectList;
PendingInstanceList DepthChangeList;
PendingInstanceList ActivationChangeList;

// ---------------------------------------------------------------------------
// The room list

namespace {

// NaN depths sort after every number, so the list stays ordered.
float DepthKey(float depth) { return std::isnan(depth) ? INFINITY : depth; }

}  // namespace

InstanceList::~InstanceList() { MEM_FREE(runs_); }

int32_t InstanceList::LastRunAtOrBelow(float key) const {
  int32_t low = 0, high = runCount_;  // first run above the key lies in [low, high]
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (runs_[middle].depth <= key) low = middle + 1;
    else high = middle;
  }
  return low - 1;
}

void InstanceList::InsertRun(int32_t at, const DepthRun& run) {
  if (runCount_ == runCapacity_) {
    runCapacity_ = runCapacity_ == 0 ? 8 : runCapacity_ * 2;
    runs_ = static_cast<DepthRun*>(MEM_REALLOC(runs_, uint32_t(runCapacity_) * uint32_t(sizeof(DepthRun))));
  }
  std::memmove(runs_ + at + 1, runs_ + at, size_t(runCount_ - at) * sizeof(DepthRun));
  runs_[at] = run;
  ++runCount_;
}

void InstanceList::EraseRun(int32_t at) {
  std::memmove(runs_ + at, runs_ + at + 1, size_t(runCount_ - at - 1) * sizeof(DepthRun));
  --runCount_;
}

void InstanceList::InsertByDepth(CInstance* instance) {
  ++count;
  instance->sortedDepth = instance->depth;
  const float key = DepthKey(instance->depth);
  const int32_t below = LastRunAtOrBelow(key);
  CInstance* after = below >= 0 ? runs_[below].last : nullptr;
  if (below >= 0 && runs_[below].depth == key) {
    runs_[below].last = instance;
    ++runs_[below].count;
  } else {
    InsertRun(below + 1, DepthRun{key, instance, 1});
  }

  instance->roomPrevious = after;
  instance->roomNext = after != nullptr ? after->roomNext : first;
  if (instance->roomNext != nullptr) instance->roomNext->roomPrevious = instance;
  else last = instance;
  if (after != nullptr) after->roomNext = instance;
  else first = instance;
}

void InstanceList::Remove(CInstance* instance) {
  const float key = DepthKey(instance->sortedDepth);
  const int32_t run = LastRunAtOrBelow(key);
  if (run >= 0 && runs_[run].depth == key) {
    if (--runs_[run].count == 0) EraseRun(run);
    else if (runs_[run].last == instance) runs_[run].last = instance->roomPrevious;
  }
  if (instance->roomPrevious != nullptr) instance->roomPrevious->roomNext = instance->roomNext;
  else first = instance->roomNext;
  if (instance->roomNext != nullptr) instance->roomNext->roomPrevious = instance->roomPrevious;
  else last = instance->roomPrevious;
  instance->roomNext = instance->roomPrevious = nullptr;
  --count;
}

// An instance on no list has both links clear; one on another list is never
// passed here (an instance is on one room list at a time).
bool InstanceList::Contains(const CInstance* instance) const {
  return instance != nullptr && (instance == first || instance->roomPrevious != nullptr);
}

// ---------------------------------------------------------------------------
// Pending lists

PendingInstanceList::~PendingInstanceList() { MEM_FREE(items_); }

bool PendingInstanceList::AppendOnce(CInstance* instance) {
  if (Contains(instance)) return false;
  if (count_ == capacity_) {
    capacity_ = capacity_ == 0 ? 16 : capacity_ * 2;
    items_ = static_cast<CInstance**>(MEM_REALLOC(items_, uint32_t(capacity_) * sizeof(CInstance*)));
  }
  items_[count_++] = instance;
  return true;
}

void PendingInstanceList::Remove(CInstance* instance) {
  for (int32_t i = 0; i < count_; ++i) {
    if (items_[i] != instance) continue;
    std::memmove(items_ + i, items_ + i + 1, size_t(count_ - i - 1) * sizeof(CInstance*));
    --count_;
    return;
  }
}

bool PendingInstanceList::Contains(const CInstance* instance) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (items_[i] == instance) return true;
  }
  return false;
}

void CommitChangedObjects() {
  // Index walk: a commit never appends, and the list is emptied afterwards.
  for (int32_t i = 0; i < ChangedObjectList.Count(); ++i) ChangedObjectList.At(i)->CommitObjectChange();
  ChangedObjectList.Clear();
}

// ---------------------------------------------------------------------------
// The id table

Hash<CInstance>& InstanceIdTable() {
  static Hash<CInstance> table(kIdTableBuckets);
  return table;
}

CInstance* FindInstanceById(int32_t id) {
  if (id < 0) return nullptr;
  return InstanceIdTable().Find(id);
}

void InstanceIdTable_Insert(CInstance* instance) {
  if (instance != nullptr) InstanceIdTable().Insert(instance->id, instance);
}

bool InstanceIdTable_Remove(int32_t id) { return InstanceIdTable().Delete(id, HASH_KEEP); }

// Ids are normally unique; when another instance shares the id (a copy of
// it), the other nodes of the id are put back in their old order so that
// none is lost.
void InstanceIdTable_RemoveInstance(CInstance* instance) {
  Hash<CInstance>& table = InstanceIdTable();
  const int32_t id = instance->id;
  CInstance* found = table.Find(id);
  if (found == nullptr) return;
  if (found == instance) {
    table.Delete(id, HASH_KEEP);
    return;
  }
  CInstance** others = nullptr;
  uint32_t otherCount = 0;
  while (CInstance* next = table.Find(id)) {
    table.Delete(id, HASH_KEEP);
    if (next == instance) break;
    others = static_cast<CInstance**>(MEM_REALLOC(others, (otherCount + 1) * uint32_t(sizeof(CInstance*))));
    others[otherCount++] = next;
  }
  for (uint32_t i = 0; i < otherCount; ++i) table.Insert(id, others[i]);
  MEM_FREE(others);
}

uint32_t InstanceIdTable_Count() { return InstanceIdTable().Count(); }

// ---------------------------------------------------------------------------
// Creation and destruction

CInstance* CreateInstance(float x, float y, int32_t id, int32_t objectIndex) {
  CInstance* instance = new CInstance(x, y, id, objectIndex, true);
  InstanceIdTable_Insert(instance);
  return instance;
}

void DestroyInstance(CInstance* instance, InstanceList* roomList) {
  if (instance == nullptr) return;
  if (roomList != nullptr && roomList->Contains(instance)) roomList->Remove(instance);
  delete instance;  // the destructor leaves the id table
}

void DestroyAllInstances() {
  Hash<CInstance>& table = InstanceIdTable();
  const uint32_t count = table.Count();
  if (count == 0) return;
  // Collected first: each destructor takes its own node out of the table.
  CInstance** instances = static_cast<CInstance**>(MEM_ALLOC(count * uint32_t(sizeof(CInstance*)), false));
  uint32_t collected = 0;
  table.ForEach([&](int32_t, CInstance* instance) {
    if (collected < count) instances[collected++] = instance;
  });
  table.Clear(HASH_KEEP);
  for (uint32_t i = 0; i < collected; ++i) delete instances[i];
  MEM_FREE(instances);
}
