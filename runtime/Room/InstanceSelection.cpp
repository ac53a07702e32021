// Instance selection: the iterator that turns a selector into the
// instances it names, the cached snapshots of live and deactivated
// instances, and the entries built on them (exists, count, destroy,
// activate).
#include "runtime/Base/ValueCompare.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"

namespace {

// A destroy event is running for the instance: a second destroy does nothing.
constexpr uint32_t kInstanceDestroying = 0x0080;
constexpr int32_t kSnapshotStartCapacity = 32;

// A growable array of instance pointers, made on first use.
struct Snapshot {
  std::vector<CInstance*> items;
  bool dirty = true;

  void Reset() {
    if (items.capacity() == 0) items.reserve(kSnapshotStartCapacity);
    items.clear();
    dirty = false;
  }
  void Append(CInstance* instance, InstanceSnapshotCallback callback) {
    if (callback != nullptr) callback(instance);
    items.push_back(instance);
  }
  InstanceSnapshot View() { return {items.data(), int32_t(items.size())}; }
};

Snapshot activeSnapshot;
Snapshot deactivatedSnapshot;

bool IsDeactivatedNotDestroyed(const CInstance* instance) {
  return instance->IsDeactivated() && !instance->IsDestroyed();
}

// Object selectors match an instance of exactly that object, or (with
// descendants) of an object that has it among its ancestors.
bool MatchesObjectOrAncestor(const CInstance* instance, int32_t selector) {
  if (instance->objectIndex == selector) return true;
  return instance->object != nullptr && instance->object->HasAncestor(selector);
}

bool IsObjectSelector(int32_t selector) { return selector >= 0 && selector < OBJECT_INDEX_LIMIT; }

// Pushes the instance onto the activation changes and clears its flag.
void Reactivate(CInstance* instance) {
  ActivationChangeList.AppendOnce(instance);
  instance->SetDeactivated(false);
}

}  // namespace

void MarkLiveInstanceListsDirty() {
  activeSnapshot.dirty = true;
  deactivatedSnapshot.dirty = true;
}

// ---------------------------------------------------------------------------
// The iterator

void InstanceIterator::Init(int32_t newSelector, CInstance* self, CInstance* other, bool withDeactivated) {
  node = nullptr;
  allCurrent = nullptr;
  deactivatedCurrent = nullptr;
  object = nullptr;
  single = nullptr;
  index = 0;
  selector = newSelector;
  includeDeactivated = withDeactivated;
  mode = MODE_SINGLE;
  if (selector == SELECT_SELF || selector == SELECT_OTHER) {
    single = selector == SELECT_SELF ? self : other;
  } else if (selector == SELECT_ALL) {
    CRoom* room = CurrentRoom();
    allCurrent = room != nullptr ? room->activeInstances.first : nullptr;
    mode = MODE_ALL;
  } else if (selector >= OBJECT_INDEX_LIMIT) {
    single = FindInstanceById(selector);
  } else if (selector >= 0) {
    mode = MODE_OBJECT_LIST;
    object = FindObjectByIndex(selector);
    if (object != nullptr) node = object->allInstances.first;
    if (node == nullptr || node->instance == nullptr) mode = MODE_OBJECT_CHANGES;
  }
  // Other negative selectors (noone) name nothing: single stays null.
}

CInstance* InstanceIterator::Current() {
  switch (mode) {
    case MODE_SINGLE:
      return single;
    case MODE_ALL:
      return allCurrent;
    case MODE_OBJECT_LIST:
      return node != nullptr ? node->instance : nullptr;
    case MODE_OBJECT_CHANGES:
      for (; index < ChangedObjectList.Count(); ++index) {
        if (ChangedObjectList.At(index)->objectIndex == selector) return ChangedObjectList.At(index);
      }
      index = 0;
      mode = MODE_ACTIVATION_CHANGES;
      [[fallthrough]];
    case MODE_ACTIVATION_CHANGES:
      for (; index < ActivationChangeList.Count(); ++index) {
        if (ActivationChangeList.At(index)->objectIndex == selector) return ActivationChangeList.At(index);
      }
      index = 0;
      mode = MODE_DEACTIVATED;
      if (!includeDeactivated) return nullptr;
      {
        CRoom* room = CurrentRoom();
        deactivatedCurrent = room != nullptr ? room->deactivatedInstances.first : nullptr;
      }
      [[fallthrough]];
    case MODE_DEACTIVATED:
      if (!includeDeactivated) return nullptr;
      while (deactivatedCurrent != nullptr && !MatchesObjectOrAncestor(deactivatedCurrent, selector)) {
        deactivatedCurrent = deactivatedCurrent->roomNext;
      }
      return deactivatedCurrent;
    default:
      return nullptr;
  }
}

void InstanceIterator::Next() {
  switch (mode) {
    case MODE_OBJECT_LIST:
      node = node != nullptr ? node->next : nullptr;
      if (node == nullptr || node->instance == nullptr) {
        mode = MODE_OBJECT_CHANGES;
        index = 0;
      }
      break;
    case MODE_OBJECT_CHANGES:
      if (index < ChangedObjectList.Count()) ++index;
      else {
        index = 0;
        mode = MODE_ACTIVATION_CHANGES;
      }
      break;
    case MODE_ACTIVATION_CHANGES:
      if (index < ActivationChangeList.Count()) ++index;
      else {
        index = 0;
        mode = MODE_DEACTIVATED;
      }
      break;
    case MODE_DEACTIVATED:
      if (deactivatedCurrent != nullptr) deactivatedCurrent = deactivatedCurrent->roomNext;
      break;
    case MODE_ALL:
      if (allCurrent != nullptr) allCurrent = allCurrent->roomNext;
      break;
    case MODE_SINGLE:
      single = nullptr;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Snapshots

InstanceSnapshot GetActiveInstances(InstanceSnapshotCallback callback) {
  if (!activeSnapshot.dirty && callback == nullptr) return activeSnapshot.View();
  activeSnapshot.Reset();
  CRoom* room = CurrentRoom();
  if (room == nullptr) return activeSnapshot.View();
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (instance->IsLive()) activeSnapshot.Append(instance, callback);
  }
  // Instances re-activated during this step are still on the deactivated
  // list until the activation changes are applied.
  if (ActivationChangeList.Count() > 0) {
    for (CInstance* instance = room->deactivatedInstances.first; instance != nullptr; instance = instance->roomNext) {
      if (instance->IsLive()) activeSnapshot.Append(instance, callback);
    }
  }
  return activeSnapshot.View();
}

InstanceSnapshot GetDeactivatedInstances(InstanceSnapshotCallback callback) {
  if (!deactivatedSnapshot.dirty && callback == nullptr) return deactivatedSnapshot.View();
  deactivatedSnapshot.Reset();
  CRoom* room = CurrentRoom();
  if (room == nullptr) return deactivatedSnapshot.View();
  if (ActivationChangeList.Count() > 0) {
    for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
      if (IsDeactivatedNotDestroyed(instance)) deactivatedSnapshot.Append(instance, callback);
    }
  }
  for (CInstance* instance = room->deactivatedInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (IsDeactivatedNotDestroyed(instance)) deactivatedSnapshot.Append(instance, callback);
  }
  return deactivatedSnapshot.View();
}

// ---------------------------------------------------------------------------
// Entries on the iterator

bool InstanceExists(CInstance* self, CInstance* other, int32_t selector) {
  InstanceIterator it;
  it.Init(selector, self, other, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) return true;
  }
  return false;
}

int32_t CountObjectInstances(int32_t selector) {
  int32_t count = 0;
  InstanceIterator it;
  it.Init(selector, nullptr, nullptr, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) ++count;
  }
  return count;
}

int32_t CountInstances(CInstance* self, CInstance* other, int32_t selector) {
  if (selector == SELECT_SELF || selector == SELECT_OTHER) {
    const CInstance* instance = selector == SELECT_SELF ? self : other;
    return instance != nullptr && instance->IsLive() ? 1 : 0;
  }
  return CountObjectInstances(selector);
}

void DestroyInstanceWithEvents(CInstance* instance) {
  if (instance == nullptr || (instance->instanceFlags & kInstanceDestroying) != 0) return;
  instance->instanceFlags |= kInstanceDestroying;
  PerformInstanceEvent(instance, instance, ev_destroy, 0);
  PerformInstanceEvent(instance, instance, ev_cleanup, 0);
  instance->instanceFlags |= INSTANCE_DESTROYED;
  ++DestroyedCount;
  MarkLiveInstanceListsDirty();
}

void DestroyInstances(CInstance* self, CInstance* other, int32_t selector, bool performDestroyEvent) {
  InstanceIterator it;
  it.Init(selector, self, other, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (!instance->IsLive()) continue;
    if (performDestroyEvent) {
      DestroyInstanceWithEvents(instance);
      continue;
    }
    PerformInstanceEvent(instance, instance, ev_cleanup, 0);
    instance->instanceFlags |= INSTANCE_DESTROYED;
    ++DestroyedCount;
    MarkLiveInstanceListsDirty();
  }
}

void InstanceDestroyDirect(CInstance* self, CInstance* other, int32_t argc, ScriptValue** args) {
  const bool performDestroyEvent = argc >= 2 ? ValueToBool(*args[1]) : true;
  const int32_t selector = argc >= 1 ? ValueToInt32(*args[0]) : SELECT_SELF;
  DestroyInstances(self, other, selector, performDestroyEvent);
}

void InstanceActivateObject(CInstance* self, CInstance* other, int32_t selector) {
  if (selector == SELECT_SELF || selector == SELECT_OTHER) {
    CInstance* instance = selector == SELECT_SELF ? self : other;
    if (instance != nullptr && !instance->IsDestroyed()) Reactivate(instance);
    return;
  }
  if (selector >= OBJECT_INDEX_LIMIT) {
    CInstance* instance = FindInstanceById(selector);
    if (instance != nullptr && IsDeactivatedNotDestroyed(instance)) Reactivate(instance);
    return;
  }
  if (selector != SELECT_ALL && !IsObjectSelector(selector)) return;
  // Copied first: re-activating marks the snapshot out of date.
  const InstanceSnapshot snapshot = GetDeactivatedInstances(nullptr);
  std::vector<CInstance*> selected(snapshot.items, snapshot.items + snapshot.count);
  for (CInstance* instance : selected) {
    if (!IsDeactivatedNotDestroyed(instance)) continue;
    if (selector == SELECT_ALL || MatchesObjectOrAncestor(instance, selector)) Reactivate(instance);
  }
}
