#include "runtime/Code/WithIterator.h"

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

// The snapshot of a target that selects one instance holds only the null end
// entry; all such blocks share this one instead of allocating.
CInstance* singleVisitEnd[1] = {nullptr};

// The gather list's sentinel; members' `list` word points at it.
InstanceLink gatherSentinel = {&gatherSentinel, &gatherSentinel, nullptr, nullptr};
int32_t gatherCount = 0;

void Unlink(InstanceLink& link) {
  link.previous->next = link.next;
  link.next->previous = link.previous;
  link.next = link.previous = &link;
  link.list = nullptr;
}

int32_t BeginSingle(WithIterator* iterator, CInstance** self, CInstance** other, CInstance* visit,
                    CInstance* oldSelf) {
  iterator->instances = singleVisitEnd;
  iterator->cursor = singleVisitEnd + 1;
  *self = visit;
  *other = oldSelf;
  return 1;
}

// Begins the walk over a snapshot array of `count` entries whose first visit
// is `first`.
int32_t BeginSnapshot(WithIterator* iterator, CInstance** self, CInstance** other, CInstance** array,
                      int32_t count, CInstance* first) {
  iterator->instances = array;
  iterator->cursor = array + count;
  *other = *self;
  *self = first;
  return count;
}

CInstance** AllocateSnapshot(int32_t count) {
  return static_cast<CInstance**>(MEM_ALLOC(size_t(count) * sizeof(CInstance*), false));
}

int32_t BeginAll(WithIterator* iterator, CInstance** self, CInstance** other) {
  CRoom* room = CurrentRoom();
  if (room == nullptr || room->activeInstances.count <= 0) return 0;
  // One pass over the room list: the array is sized for every listed
  // instance, and each live instance is written one entry late, so the array
  // reads null, live 1 .. live n - 1 and the last live instance is visited
  // first.
  CInstance** array = AllocateSnapshot(room->activeInstances.count);
  CInstance* heldBack = nullptr;
  int32_t count = 0;
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (!instance->IsLive()) continue;
    if (count == room->activeInstances.count) break;  // a list longer than its count
    array[count++] = heldBack;
    heldBack = instance;
  }
  if (count == 0) {
    MEM_FREE(array);
    return 0;
  }
  return BeginSnapshot(iterator, self, other, array, count, heldBack);
}

void GatherPending(const PendingInstanceList& list, int32_t objectIndex) {
  for (CInstance* instance : list) {
    if (instance->IsLive() && instance->objectIndex == objectIndex) WithGather_Append(instance);
  }
}

int32_t BeginObject(WithIterator* iterator, CInstance** self, CInstance** other, int32_t objectIndex) {
  CGameObject* object = FindObjectByIndex(objectIndex);
  if (object == nullptr) return 0;
  WithGather_Clear();
  for (ObjectInstanceList::Node* node = object->allInstances.first; node != nullptr; node = node->next) {
    if (node->instance->IsLive()) WithGather_Append(node->instance);
  }
  GatherPending(ChangedObjectList, objectIndex);
  GatherPending(ReactivationList, objectIndex);
  const int32_t count = WithGather_Count();
  if (count == 0) return 0;
  CInstance** array = AllocateSnapshot(count);
  CInstance* first = WithGather_Drain(array);
  return BeginSnapshot(iterator, self, other, array, count, first);
}

}  // namespace

int32_t WithIteratorBegin(WithIterator* iterator, CInstance** self, CInstance** other, int32_t target) {
  iterator->savedSelf = *self;
  iterator->savedOther = *other;
  iterator->instances = nullptr;
  iterator->cursor = nullptr;
  switch (target) {
    case TARGET_SELF:
    case TARGET_BUILTIN:
      return BeginSingle(iterator, self, other, *self, *self);
    case TARGET_OTHER:
      return BeginSingle(iterator, self, other, *other, *self);
    case TARGET_ALL:
      return BeginAll(iterator, self, other);
    case TARGET_NOONE:
    case TARGET_GLOBAL:
    case TARGET_LOCAL:
      return -1;
    default:
      break;
  }
  if (target < 0) return 0;
  if (target < TARGET_INSTANCE_ID_BASE) return BeginObject(iterator, self, other, target);
  CInstance* instance = FindInstanceById(target);
  if (instance == nullptr || !instance->IsLive()) return 0;
  return BeginSingle(iterator, self, other, instance, *self);
}

bool WithIteratorNext(WithIterator* iterator, CInstance** self) {
  if (iterator->instances == nullptr) return false;
  CInstance* next = *--iterator->cursor;
  if (next == nullptr) return false;
  *self = next;
  return true;
}

void WithIteratorEnd(WithIterator* iterator, CInstance** self, CInstance** other) {
  if (iterator->instances != nullptr && iterator->instances != singleVisitEnd) MEM_FREE(iterator->instances);
  iterator->instances = nullptr;
  *self = iterator->savedSelf;
  *other = iterator->savedOther;
}

// ---------------------------------------------------------------------------
// Gather list

void WithGather_Clear() {
  InstanceLink* link = gatherSentinel.next;
  while (link != &gatherSentinel) {
    InstanceLink* next = link->next;
    link->next = link->previous = link;
    link->list = nullptr;
    link = next;
  }
  gatherSentinel.next = gatherSentinel.previous = &gatherSentinel;
  gatherCount = 0;
}

bool WithGather_Append(CInstance* instance) {
  InstanceLink& link = instance->gatherLink;
  const bool wasOnList = link.list == &gatherSentinel;
  if (wasOnList) {
    Unlink(link);
    --gatherCount;
  }
  link.owner = instance;
  link.list = &gatherSentinel;
  link.next = &gatherSentinel;
  link.previous = gatherSentinel.previous;
  gatherSentinel.previous->next = &link;
  gatherSentinel.previous = &link;
  ++gatherCount;
  return wasOnList;
}

int32_t WithGather_Count() { return gatherCount; }

CInstance* WithGather_Drain(CInstance** array) {
  CInstance* heldBack = nullptr;
  int32_t written = 0;
  while (gatherSentinel.next != &gatherSentinel) {
    InstanceLink& link = *gatherSentinel.next;
    CInstance* instance = link.owner;
    Unlink(link);
    array[written++] = heldBack;
    heldBack = instance;
  }
  gatherCount = 0;
  return heldBack;
}
