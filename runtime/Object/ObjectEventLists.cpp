// The per-event object lists that the step passes walk, and the collision
// pair list of the collision pass. Both are rebuilt at each start of the run:
// the passes never search event maps, an object without a handler costs
// nothing in a pass.
#include <unordered_set>

#include "runtime/Object/GameObject.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Run/GameHeader.h"

namespace {

// Lists grow by this many entries at a time.
constexpr int32_t kListGrowth = 5;
// The feature bit of the header that asks for the pair list.
constexpr int kPairListFeatureBit = 57;

ObjectEventList eventLists[EVENT_TYPE_COUNT][EVENT_SUBTYPE_LIST_LIMIT];
const ObjectEventList kEmptyList;

struct PairList {
  CollisionPair* pairs = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};
PairList collisionPairs;

// The highest subtype listed for each event type; -1 for a type without
// lists (collision events are answered by the collision pairs, triggers
// and clean-up are performed by hand).
constexpr int32_t kListedSubtypes[EVENT_TYPE_COUNT] = {
    0,    // create
    0,    // destroy
    12,   // alarm
    16,   // step
    -1,   // collision
    128,  // keyboard
    128,  // mouse
    128,  // other
    77,   // draw
    128,  // key press
    128,  // key release
    -1,   // trigger
    -1,   // clean-up
    128,  // gesture
    0,    // pre-create
};

void Append(ObjectEventList& list, int32_t objectIndex) {
  if (list.count == list.capacity) {
    list.capacity += kListGrowth;
    list.objects = static_cast<int32_t*>(MEM_REALLOC(list.objects, uint32_t(list.capacity) * sizeof(int32_t)));
  }
  list.objects[list.count++] = objectIndex;
}

void AppendPair(const CollisionPair& pair) {
  PairList& list = collisionPairs;
  if (list.count == list.capacity) {
    list.capacity += kListGrowth;
    list.pairs = static_cast<CollisionPair*>(MEM_REALLOC(list.pairs, uint32_t(list.capacity) * sizeof(CollisionPair)));
  }
  list.pairs[list.count++] = pair;
}

void FreeList(ObjectEventList& list) {
  MEM_FREE(list.objects);
  list = ObjectEventList();
}

bool AnyObjectUsesPhysics() {
  for (int32_t i = 0; i < ObjectCount(); ++i) {
    const CGameObject* object = FindObjectByIndex(i);
    if (object != nullptr && object->physics.usesPhysics) return true;
  }
  return false;
}

// Walks every collision event of every object against an existing object;
// with `listPairs` each unordered pair is listed once.
void BuildCollisionPairs(bool listPairs) {
  std::unordered_set<uint64_t> listed;
  for (int32_t i = 0; i < ObjectCount(); ++i) {
    CGameObject* object = FindObjectByIndex(i);
    if (object == nullptr) continue;
    const EventMap& events = object->events;
    for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
      const uint64_t key = events.SlotAt(uint32_t(slot)).key;
      if (EventKeyType(key) != ev_collision) continue;
      const int32_t otherIndex = EventKeySubtype(key);
      CGameObject* other = FindObjectByIndex(otherIndex);
      if (other == nullptr) continue;
      object->flags |= OBJECT_IN_COLLISION_EVENT;
      other->flags |= OBJECT_IN_COLLISION_EVENT;
      if (!listPairs) continue;
      const int32_t lower = i < otherIndex ? i : otherIndex;
      const int32_t higher = i < otherIndex ? otherIndex : i;
      if (!listed.insert(uint64_t(uint32_t(lower)) << 32 | uint32_t(higher)).second) continue;
      AppendPair(CollisionPair{lower, higher, object, other, 1});
    }
  }
}

}  // namespace

void BuildObjectEventLists() {
  FreeObjectEventLists();
  // Objects in ascending order, each map walked once: every list comes out
  // sorted by object index.
  for (int32_t i = 0; i < ObjectCount(); ++i) {
    const CGameObject* object = FindObjectByIndex(i);
    if (object == nullptr) continue;
    const EventMap& events = object->events;
    for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
      const auto& entry = events.SlotAt(uint32_t(slot));
      const int32_t type = EventKeyType(entry.key);
      const int32_t subtype = EventKeySubtype(entry.key);
      if (entry.value == nullptr || type < 0 || type >= EVENT_TYPE_COUNT) continue;
      if (subtype < 0 || subtype > kListedSubtypes[type]) continue;
      Append(eventLists[type][subtype], i);
    }
  }
  const bool featureAsksForPairs = ((GameHeader.featureFlags >> kPairListFeatureBit) & 1) != 0;
  BuildCollisionPairs(AnyObjectUsesPhysics() || featureAsksForPairs || !CollisionOptions.treeInUse);
}

void FreeObjectEventLists() {
  for (auto& lists : eventLists) {
    for (ObjectEventList& list : lists) FreeList(list);
  }
  MEM_FREE(collisionPairs.pairs);
  collisionPairs = PairList();
}

const ObjectEventList& GetObjectEventList(int32_t type, int32_t subtype) {
  if (type < 0 || type >= EVENT_TYPE_COUNT || subtype < 0 || subtype >= EVENT_SUBTYPE_LIST_LIMIT) return kEmptyList;
  return eventLists[type][subtype];
}

int32_t CollisionPairCount() { return collisionPairs.count; }

const CollisionPair* CollisionPairs() { return collisionPairs.pairs; }
