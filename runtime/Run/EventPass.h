// The walk every event pass makes: the instances of the objects listed for
// an event, skipping destroyed and deactivated ones and those created after
// the pass began.
#pragma once

#include <cstdint>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"

// Starts an event pass: answers the stamp limit. Instances created during
// the pass carry a later stamp and wait for the next pass of the kind.
inline uint64_t BeginPass() { return StepPassCounter++; }

inline bool Eligible(const CInstance* instance, uint64_t limit) {
  return instance != nullptr && instance->IsLive() && instance->createdStamp <= limit;
}

// Calls `visit(instance)` for every eligible own instance of every object in
// the list (type, subtype). The next node is taken before the visit: a
// handler may add instances (skipped by their stamp) but never unlinks one.
template <typename Visit>
void ForEachListedInstance(int32_t type, int32_t subtype, uint64_t limit, Visit&& visit) {
  const ObjectEventList& list = GetObjectEventList(type, subtype);
  for (int32_t i = 0; i < list.count; ++i) {
    CGameObject* object = FindObjectByIndex(list.objects[i]);
    if (object == nullptr) continue;
    for (const ObjectInstanceList::Node* node = object->ownInstances.first; node != nullptr;) {
      const ObjectInstanceList::Node* next = node->next;
      if (Eligible(node->instance, limit)) visit(node->instance);
      node = next;
    }
  }
}
