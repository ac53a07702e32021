// Game objects, their event maps and instance lists, and the object table.
#include "runtime/Object/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/Object/EventCode.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Support/Console.h"

namespace {

constexpr const char* kUndefinedName = "<undefined>";

// The table: one slot per object index, null for an index without object.
CGameObject** objectTable = nullptr;
int32_t objectCount = 0;

char* CopyText(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
  std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// EventMap

CEvent* EventMap::Find(int32_t type, int32_t subtype) const {
  const int slot = OpenHashMap::Find(EventKey(type, subtype));
  return slot >= 0 ? SlotAt(uint32_t(slot)).value : nullptr;
}

int EventMap::NextSlot(int position) const {
  for (uint32_t index = uint32_t(position < 0 ? 0 : position); index < Capacity(); ++index) {
    if (IsUsed(index)) return int(index);
  }
  return -1;
}

// ---------------------------------------------------------------------------
// ObjectInstanceList

void ObjectInstanceList::Append(CInstance* instance) {
  Node* node = static_cast<Node*>(MemoryManager::Alloc(sizeof(Node), "Platform/SLinkedList", 143, true));
  node->instance = instance;
  node->previous = last;
  if (last != nullptr) last->next = node;
  else first = node;
  last = node;
  ++count;
}

bool ObjectInstanceList::Remove(CInstance* instance) {
  // Instances mostly leave in the order they came (room end, the oldest
  // bullets first), so the walk starts at the head.
  for (Node* node = first; node != nullptr; node = node->next) {
    if (node->instance != instance) continue;
    if (node->previous != nullptr) node->previous->next = node->next;
    else first = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    else last = node->previous;
    MEM_FREE(node);
    --count;
    return true;
  }
  return false;
}

bool ObjectInstanceList::Contains(const CInstance* instance) const {
  for (const Node* node = first; node != nullptr; node = node->next) {
    if (node->instance == instance) return true;
  }
  return false;
}

void ObjectInstanceList::Clear() {
  for (Node* node = first; node != nullptr;) {
    Node* next = node->next;
    MEM_FREE(node);
    node = next;
  }
  first = last = nullptr;
  count = 0;
}

// ---------------------------------------------------------------------------
// CGameObject

CGameObject::CGameObject(int32_t objectIndex) : index(objectIndex) { Reset(); }

CGameObject::~CGameObject() {
  Reset();
  MEM_FREE(physics.points);
}

void CGameObject::CollectOwnEvents(std::vector<CEvent*>& owned) const {
  for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
    CEvent* event = events.SlotAt(uint32_t(slot)).value;
    if (event != nullptr && event->ownerIndex == index) owned.push_back(event);
  }
}

namespace {

// A collision event extended to the other object's descendants stands under
// several keys: each event is deleted once.
void DeleteEvents(std::vector<CEvent*>& events) {
  std::sort(events.begin(), events.end());
  events.erase(std::unique(events.begin(), events.end()), events.end());
  for (CEvent* event : events) delete event;
}

}  // namespace

void CGameObject::Reset() {
  SetName(nullptr);
  spriteIndex = -1;
  maskIndex = -1;
  flags = OBJECT_DEFAULT_FLAGS;
  depth = 0;
  parentIndex = -1;
  parent = nullptr;
  FreeInstanceLists();
  std::vector<CEvent*> owned;
  CollectOwnEvents(owned);
  events.Init(events.Capacity());
  DeleteEvents(owned);
  MEM_FREE(physics.points);
  physics = ObjectPhysicsProperties();
}

CEvent* CGameObject::FindOwnEvent(int32_t type, int32_t subtype) const {
  CEvent* event = FindEvent(type, subtype);
  return event != nullptr && event->ownerIndex == index ? event : nullptr;
}

void CGameObject::AddOwnEvent(int32_t type, int32_t subtype, CEvent* event) {
  if (event == nullptr) return;
  CEvent* previous = FindOwnEvent(type, subtype);
  event->ownerIndex = index;
  events.Insert(type, subtype, event);
  if (previous == nullptr || previous == event) return;
  // The replaced event may stand under further keys (descendants of a
  // collision's other object): the new one takes them all.
  for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
    if (events.SlotAt(uint32_t(slot)).value == previous) events.SlotAt(uint32_t(slot)).value = event;
  }
  delete previous;
}

bool CGameObject::HasAncestor(int32_t ancestorIndex) const {
  // Parent chains are kept free of loops (LinkObjectParents,
  // SetObjectParent); the bound is a second guard.
  int32_t stepsLeft = objectCount + 1;
  for (const CGameObject* object = parent; object != nullptr && stepsLeft-- > 0; object = object->parent) {
    if (object->index == ancestorIndex) return true;
  }
  return false;
}

void CGameObject::AddInstance(CInstance* instance) {
  ownInstances.Append(instance);
  int32_t stepsLeft = objectCount + 1;
  for (CGameObject* object = this; object != nullptr && stepsLeft-- > 0; object = object->parent) {
    object->allInstances.Append(instance);
  }
}

void CGameObject::RemoveInstance(CInstance* instance) {
  ownInstances.Remove(instance);
  int32_t stepsLeft = objectCount + 1;
  for (CGameObject* object = this; object != nullptr && stepsLeft-- > 0; object = object->parent) {
    object->allInstances.Remove(instance);
  }
}

void CGameObject::FreeInstanceLists() {
  ownInstances.Clear();
  allInstances.Clear();
}

void CGameObject::InheritEvents() {
  if (parentIndex < 0) return;
  int32_t stepsLeft = objectCount + 1;
  for (CGameObject* ancestor = FindObjectByIndex(parentIndex); ancestor != nullptr && ancestor != this &&
                                                               stepsLeft-- > 0;
       ancestor = ancestor->parentIndex >= 0 ? FindObjectByIndex(ancestor->parentIndex) : nullptr) {
    const EventMap& inherited = ancestor->events;
    for (int slot = inherited.NextSlot(0); slot >= 0; slot = inherited.NextSlot(slot + 1)) {
      const auto& entry = inherited.SlotAt(uint32_t(slot));
      if (events.OpenHashMap::Find(entry.key) < 0) events.OpenHashMap::Insert(entry.key, entry.value);
    }
  }
}

void CGameObject::AddEventForDescendants(CEvent* event, const CGameObject& other, int32_t type) {
  // The key is inserted before its children are visited, so that even a
  // children map that loops cannot recurse for ever.
  for (uint32_t slot = 0; slot < other.children.Capacity(); ++slot) {
    if (!other.children.IsUsed(slot)) continue;
    const CGameObject* child = other.children.SlotAt(slot).value;
    if (child == nullptr || events.Find(type, child->index) != nullptr) continue;
    events.Insert(type, child->index, event);
    AddEventForDescendants(event, *child, type);
  }
}

void CGameObject::InheritCollisionEvents() {
  if ((flags & OBJECT_COLLISION_EVENTS_INHERITED) != 0) return;
  flags |= OBJECT_COLLISION_EVENTS_INHERITED;
  if (parent != nullptr) parent->InheritCollisionEvents();

  // The map grows while the descendants are added: walk a copy of the
  // collision events it held at the start.
  struct CollisionEntry {
    int32_t other;
    CEvent* event;
  };
  std::vector<CollisionEntry> collisions;
  for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
    const auto& entry = events.SlotAt(uint32_t(slot));
    if (EventKeyType(entry.key) == ev_collision) collisions.push_back({EventKeySubtype(entry.key), entry.value});
  }
  for (const CollisionEntry& collision : collisions) {
    const CGameObject* other = FindObjectByIndex(collision.other);
    if (other != nullptr && other->children.Count() > 0) {
      AddEventForDescendants(collision.event, *other, ev_collision);
    }
  }

  if (parent == nullptr) return;
  const EventMap& parentEvents = parent->events;
  for (int slot = parentEvents.NextSlot(0); slot >= 0; slot = parentEvents.NextSlot(slot + 1)) {
    const auto& entry = parentEvents.SlotAt(uint32_t(slot));
    if (EventKeyType(entry.key) != ev_collision || !ObjectExists(EventKeySubtype(entry.key))) continue;
    if (events.OpenHashMap::Find(entry.key) < 0) events.OpenHashMap::Insert(entry.key, entry.value);
  }
}

void CGameObject::RemoveInheritedEvents() {
  std::vector<uint64_t> inherited;
  for (int slot = events.NextSlot(0); slot >= 0; slot = events.NextSlot(slot + 1)) {
    const auto& entry = events.SlotAt(uint32_t(slot));
    if (entry.value == nullptr || entry.value->ownerIndex != index) inherited.push_back(entry.key);
  }
  for (uint64_t key : inherited) events.Remove(key);
}

void CGameObject::MarkWithDescendants() {
  if ((flags & (OBJECT_IN_COLLISION_EVENT | OBJECT_QUERY_MARKED)) != 0) return;
  flags |= OBJECT_QUERY_MARKED;
  for (uint32_t slot = 0; slot < children.Capacity(); ++slot) {
    if (children.IsUsed(slot) && children.SlotAt(slot).value != nullptr) children.SlotAt(slot).value->MarkWithDescendants();
  }
}

void CGameObject::SetName(const char* text, bool takeOwnership) {
  if (name != kNoName) MEM_FREE(const_cast<char*>(name));
  if (text == nullptr) name = kNoName;
  else name = takeOwnership ? text : CopyText(text);
}

void CGameObject::SetPhysicsPoints(const PhysicsShapePoint* points, int32_t count) {
  MEM_FREE(physics.points);
  physics.points = nullptr;
  physics.pointCount = 0;
  if (points == nullptr || count <= 0) return;
  physics.points = static_cast<PhysicsShapePoint*>(MEM_ALLOC(uint32_t(count) * sizeof(PhysicsShapePoint), false));
  std::memcpy(physics.points, points, size_t(count) * sizeof(PhysicsShapePoint));
  physics.pointCount = count;
}

// ---------------------------------------------------------------------------
// The object table

void Object_Init() {
  Object_Free();
}

void Object_Free() {
  // Inherited entries point at other objects' events: every map is emptied
  // before any event goes, so that no object reads an event already freed.
  std::vector<CEvent*> owned;
  for (int32_t i = 0; i < objectCount; ++i) {
    if (objectTable[i] == nullptr) continue;
    objectTable[i]->CollectOwnEvents(owned);
    objectTable[i]->events.Clear();
  }
  DeleteEvents(owned);
  for (int32_t i = 0; i < objectCount; ++i) delete objectTable[i];
  MEM_FREE(objectTable);
  objectTable = nullptr;
  objectCount = 0;
  FreeObjectEventLists();
}

bool Object_Prepare() {
  StartupConsole->Output("Preparing %d objects:\n", objectCount);
  return true;
}

void Object_ClearInstanceLists() {
  for (int32_t i = 0; i < objectCount; ++i) {
    if (objectTable[i] != nullptr) objectTable[i]->FreeInstanceLists();
  }
}

int32_t ObjectCount() { return objectCount; }

bool ObjectExists(int32_t index) { return FindObjectByIndex(index) != nullptr; }

CGameObject* FindObjectByIndex(int32_t index) {
  if (index < 0 || index >= objectCount) return nullptr;
  return objectTable[index];
}

const char* GetObjectName(int32_t index) {
  const CGameObject* object = FindObjectByIndex(index);
  return object != nullptr ? object->name : kUndefinedName;
}

int32_t FindObjectByName(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t i = 0; i < objectCount; ++i) {
    const CGameObject* object = objectTable[i];
    if (object != nullptr && std::strcmp(object->name, name) == 0) return i;
  }
  return -1;
}

void Object_ReserveSlots(int32_t count) {
  if (count <= objectCount) return;
  objectTable = static_cast<CGameObject**>(MEM_REALLOC(objectTable, uint32_t(count) * sizeof(CGameObject*)));
  for (int32_t i = objectCount; i < count; ++i) objectTable[i] = nullptr;
  objectCount = count;
}

void SetObject(CGameObject* object) {
  if (object == nullptr || object->index < 0) return;
  Object_ReserveSlots(object->index + 1);
  if (objectTable[object->index] != object) ObjectDelete(object->index);
  objectTable[object->index] = object;
}

void Object_SetNamesForTesting(const std::vector<std::string>& names) {
  Object_Init();
  Object_ReserveSlots(int32_t(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    CGameObject* object = new CGameObject(int32_t(i));
    object->SetName(names[i].c_str());
    SetObject(object);
  }
}

int32_t ObjectAdd() {
  const int32_t index = objectCount;
  CGameObject* object = new CGameObject(index);
  char name[32];
  std::snprintf(name, sizeof name, "__newobject%d", index);
  object->SetName(name);
  SetObject(object);
  return index;
}

void ObjectDelete(int32_t index) {
  CGameObject* doomed = FindObjectByIndex(index);
  if (doomed == nullptr) return;
  objectTable[index] = nullptr;
  // No other object may keep a link to it or to the events it owns.
  if (doomed->parent != nullptr) doomed->parent->children.Remove(index);
  for (int32_t i = 0; i < objectCount; ++i) {
    CGameObject* object = objectTable[i];
    if (object == nullptr) continue;
    if (object->parent == doomed) {
      object->parent = nullptr;
      object->parentIndex = -1;
    }
    std::vector<uint64_t> doomedEvents;
    for (int slot = object->events.NextSlot(0); slot >= 0; slot = object->events.NextSlot(slot + 1)) {
      const auto& entry = object->events.SlotAt(uint32_t(slot));
      if (entry.value != nullptr && entry.value->ownerIndex == index) doomedEvents.push_back(entry.key);
    }
    for (uint64_t key : doomedEvents) object->events.Remove(key);
    if (!doomedEvents.empty()) object->InheritEvents();
  }
  delete doomed;
  FreeObjectEventLists();
}

// ---------------------------------------------------------------------------
// Parents

namespace {

// The parent an object's index names: an index from 0 to 99,999 of an
// existing object.
CGameObject* NamedParent(const CGameObject& object) {
  if (object.parentIndex < 0 || object.parentIndex >= OBJECT_INDEX_LIMIT) return nullptr;
  return FindObjectByIndex(object.parentIndex);
}

}  // namespace

// Every object names at most one parent, so a walk that meets an object of
// the walk in progress has found a loop.
int32_t FindObjectParentLoop() {
  enum : uint8_t { kUnvisited = 0, kOnWalk = 1, kDone = 2 };
  std::vector<uint8_t> state(size_t(objectCount), kUnvisited);
  for (int32_t start = 0; start < objectCount; ++start) {
    if (objectTable[start] == nullptr || state[size_t(start)] != kUnvisited) continue;
    const CGameObject* object = objectTable[start];
    while (object != nullptr && state[size_t(object->index)] == kUnvisited) {
      state[size_t(object->index)] = kOnWalk;
      object = NamedParent(*object);
    }
    if (object != nullptr && state[size_t(object->index)] == kOnWalk) return object->index;
    for (object = objectTable[start]; object != nullptr && state[size_t(object->index)] == kOnWalk;
         object = NamedParent(*object)) {
      state[size_t(object->index)] = kDone;
    }
  }
  return -1;
}

namespace {

// Calls visit(list, instance) for every instance of the object's
// all-instances list and every all-instances list of its ancestors.
template <typename Visit>
void ForEachAncestorList(CGameObject& object, Visit&& visit) {
  for (ObjectInstanceList::Node* node = object.allInstances.first; node != nullptr; node = node->next) {
    int32_t stepsLeft = objectCount + 1;
    for (CGameObject* ancestor = object.parent; ancestor != nullptr && stepsLeft-- > 0; ancestor = ancestor->parent) {
      visit(ancestor->allInstances, node->instance);
    }
  }
}

}  // namespace

bool LinkObjectParents() {
  if (FindObjectParentLoop() >= 0) return false;
  for (int32_t i = 0; i < objectCount; ++i) {
    CGameObject* object = objectTable[i];
    if (object == nullptr) continue;
    object->parent = NamedParent(*object);
    if (object->parent != nullptr) object->parent->children.Insert(object->index, object);
  }

  const int64_t start = GetTimeMicroseconds();
  for (int32_t i = 0; i < objectCount; ++i) {
    if (objectTable[i] != nullptr) objectTable[i]->InheritEvents();
  }
  for (int32_t i = 0; i < objectCount; ++i) {
    if (objectTable[i] != nullptr) objectTable[i]->InheritCollisionEvents();
  }
  StartupConsole->Output("Collision Event time(microsecs)=%ld\n", long(GetTimeMicroseconds() - start));
  return true;
}

bool SetObjectParent(CGameObject* object, int32_t newParentIndex) {
  if (object == nullptr) return false;
  CGameObject* newParent =
      newParentIndex >= 0 && newParentIndex < OBJECT_INDEX_LIMIT ? FindObjectByIndex(newParentIndex) : nullptr;
  if (newParent == object || (newParent != nullptr && newParent->HasAncestor(object->index))) return false;

  // The instances of the object and its descendants move from the
  // all-instances lists of the old ancestors to those of the new ones.
  ForEachAncestorList(*object, [](ObjectInstanceList& list, CInstance* instance) { list.Remove(instance); });
  if (object->parent != nullptr) object->parent->children.Remove(object->index);
  object->parentIndex = newParent != nullptr ? newParentIndex : -1;
  object->parent = newParent;
  if (newParent != nullptr) newParent->children.Insert(object->index, object);
  ForEachAncestorList(*object, [](ObjectInstanceList& list, CInstance* instance) { list.Append(instance); });

  // The object's descendants inherited through it: renew them too, nearest
  // first, so that each sees its parent's new map.
  std::vector<CGameObject*> renew{object};
  for (size_t i = 0; i < renew.size(); ++i) {
    CGameObject* current = renew[i];
    current->RemoveInheritedEvents();
    current->InheritEvents();
    current->flags &= ~OBJECT_COLLISION_EVENTS_INHERITED;
    for (uint32_t slot = 0; slot < current->children.Capacity(); ++slot) {
      if (current->children.IsUsed(slot)) renew.push_back(current->children.SlotAt(slot).value);
    }
  }
  for (CGameObject* current : renew) current->InheritCollisionEvents();
  return true;
}
