// Game objects: the class-like resource of the game. Each object has a name,
// a parent, default sprite, mask, depth and flags, physics properties, its
// event handlers keyed by (type, subtype), and two lists of the running
// room's instances that belong to it.
//
// Also here: the object table, the inheritance of handlers from ancestors
// (and of collision events through the other object's descendants), the
// per-event object lists that the step passes walk, and the collision pair
// list of the collision pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Platform/OpenHashMap.h"

class CEvent;
class CInstance;

// Bits of CGameObject::flags.
enum : uint32_t {
  OBJECT_SOLID = 0x01,
  OBJECT_VISIBLE = 0x02,
  OBJECT_PERSISTENT = 0x04,
  // The object has a collision event, or is the other object of one (set by
  // BuildObjectEventLists); its instances stay in the collision tree.
  OBJECT_IN_COLLISION_EVENT = 0x08,
  OBJECT_COLLISIONS_ON = 0x10,
  // Marked, with its descendants, for the collision query that runs now;
  // its instances stay in the collision tree.
  OBJECT_QUERY_MARKED = 0x20,
  // The object's collision events were extended to the descendants of the
  // other objects (done once per object).
  OBJECT_COLLISION_EVENTS_INHERITED = 0x40,
};
// The flags of a fresh object: visible, collisions on.
constexpr uint32_t OBJECT_DEFAULT_FLAGS = OBJECT_VISIBLE | OBJECT_COLLISIONS_ON;

// Object indices name objects from 0 up to this bound (higher selector
// values are instance ids).
constexpr int32_t OBJECT_INDEX_LIMIT = 100000;

// ---------------------------------------------------------------------------
// Event types and the subtypes the runtime names

enum EventKind : int32_t {
  ev_create = 0,
  ev_destroy = 1,
  ev_alarm = 2,
  ev_step = 3,
  ev_collision = 4,
  ev_keyboard = 5,
  ev_mouse = 6,
  ev_other = 7,
  ev_draw = 8,
  ev_keypress = 9,
  ev_keyrelease = 10,
  ev_trigger = 11,
  ev_cleanup = 12,
  ev_gesture = 13,
  ev_pre_create = 14,
};
constexpr int32_t EVENT_TYPE_COUNT = 15;
// Subtypes are kept in the per-event lists from 0 up to this bound.
constexpr int32_t EVENT_SUBTYPE_LIST_LIMIT = 256;

// Subtypes the runtime names (plain integers, like the subtypes it does
// not name).
constexpr int32_t ev_step_normal = 0;
constexpr int32_t ev_step_begin = 1;
constexpr int32_t ev_step_end = 2;

constexpr int32_t ev_outside = 0;
constexpr int32_t ev_boundary = 1;
constexpr int32_t ev_game_start = 2;
constexpr int32_t ev_game_end = 3;
constexpr int32_t ev_room_start = 4;
constexpr int32_t ev_room_end = 5;
constexpr int32_t ev_no_more_lives = 6;
constexpr int32_t ev_animation_end = 7;
constexpr int32_t ev_end_of_path = 8;
constexpr int32_t ev_no_more_health = 9;
constexpr int32_t ev_user0 = 10;
constexpr int32_t ev_close_button = 30;
constexpr int32_t ev_outside_view0 = 40;
constexpr int32_t ev_boundary_view0 = 50;
constexpr int32_t ev_async_image_loaded = 60;
constexpr int32_t ev_async_sound_loaded = 61;
constexpr int32_t ev_async = 62;
constexpr int32_t ev_dialog = 63;
constexpr int32_t ev_system_event = 75;

constexpr int32_t ev_draw_normal = 0;
constexpr int32_t ev_gui = 64;
constexpr int32_t ev_window_resize = 65;
constexpr int32_t ev_draw_begin = 72;
constexpr int32_t ev_draw_end = 73;
constexpr int32_t ev_gui_begin = 74;
constexpr int32_t ev_gui_end = 75;
constexpr int32_t ev_draw_pre = 76;
constexpr int32_t ev_draw_post = 77;

// ---------------------------------------------------------------------------
// EventMap: an object's handlers, keyed by (type, subtype).

// The 64-bit key: the type in the high word, the subtype's 32 bits in the
// low word, so that every (type, subtype) pair has a key of its own.
constexpr uint64_t EventKey(int32_t type, int32_t subtype) {
  return uint64_t(uint32_t(type)) << 32 | uint64_t(uint32_t(subtype));
}
constexpr int32_t EventKeyType(uint64_t key) { return int32_t(uint32_t(key >> 32)); }
constexpr int32_t EventKeySubtype(uint64_t key) { return int32_t(uint32_t(key)); }

// Fibonacci hashing of the key: the high word of key × 2^64/φ, plus one.
struct EventKeyHash {
  static uint32_t Hash(const uint64_t& key) { return uint32_t((key * 0x9E3779B97F4A7C55ull) >> 32) + 1; }
  static bool Equal(const uint64_t& a, const uint64_t& b) { return a == b; }
};

// Robin Hood open addressing (runtime/Platform/OpenHashMap.h). The map does
// not own its events: an object owns the events it defines (their owner
// index is its own), inherited entries point at an ancestor's.
class EventMap : public OpenHashMap<uint64_t, CEvent*, EventKeyHash> {
 public:
  explicit EventMap(uint32_t capacity = 8) : OpenHashMap(capacity) {}

  CEvent* Find(int32_t type, int32_t subtype) const;
  void Insert(int32_t type, int32_t subtype, CEvent* event) { OpenHashMap::Insert(EventKey(type, subtype), event); }
  // The used slot at or after `position`, or -1: iterate with
  //   for (int i = map.NextSlot(0); i >= 0; i = map.NextSlot(i + 1))
  int NextSlot(int position) const;
};

// ---------------------------------------------------------------------------
// Object instance lists

// A doubly linked list of instances with per-entry nodes. The list owns its
// nodes, never the instances.
struct ObjectInstanceList {
  struct Node {
    Node* next;
    Node* previous;
    CInstance* instance;
  };
  Node* first = nullptr;
  Node* last = nullptr;
  int32_t count = 0;

  void Append(CInstance* instance);
  // Removes the node holding the instance (searched from the tail, where
  // recent instances are); false when none does.
  bool Remove(CInstance* instance);
  bool Contains(const CInstance* instance) const;
  // Frees every node; the instances are left alone.
  void Clear();
};

// ---------------------------------------------------------------------------
// Physics properties of an object's instances

enum PhysicsShapeKind : int32_t {
  PHYSICS_SHAPE_CIRCLE = 0,
  PHYSICS_SHAPE_BOX = 1,
  PHYSICS_SHAPE_POLYGON = 2,
};

struct PhysicsShapePoint {
  float x, y;
};

struct ObjectPhysicsProperties {
  bool usesPhysics = false;
  bool sensor = false;
  bool startAwake = true;
  bool kinematic = false;
  int32_t shape = PHYSICS_SHAPE_BOX;
  int32_t collisionGroup = 0;
  float density = 0.5f;
  float restitution = 0.1f;
  float linearDamping = 0.1f;
  float angularDamping = 0.1f;
  float friction = 0.2f;
  int32_t pointCount = 0;
  PhysicsShapePoint* points = nullptr;  // owned by the object (memory-manager block)
};

// ---------------------------------------------------------------------------
// CGameObject

class CGameObject {
 public:
  // The name of an object that has not been named.
  static constexpr char kNoName[1] = "";

  explicit CGameObject(int32_t objectIndex = 0);
  ~CGameObject();
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // Back to a fresh object: no name, sprite and mask -1, default flags,
  // depth 0, no parent, empty instance lists and an empty event map. The
  // events the object owned are deleted.
  void Reset();

  // The handler for (type, subtype), inherited ones included; null when none.
  CEvent* FindEvent(int32_t type, int32_t subtype) const { return events.Find(type, subtype); }
  // The handler only when the object defines it itself.
  CEvent* FindOwnEvent(int32_t type, int32_t subtype) const;
  bool HasEvent(int32_t type, int32_t subtype) const { return FindEvent(type, subtype) != nullptr; }
  // Adds a handler the object owns (the loaders and tests); the object takes
  // ownership and the event's owner becomes this object.
  void AddOwnEvent(int32_t type, int32_t subtype, CEvent* event);
  // True when the object with that index is an ancestor of this one.
  bool HasAncestor(int32_t ancestorIndex) const;

  // Appends the instance to the object's own list and to the all-instances
  // list of the object and of every ancestor; RemoveInstance undoes it.
  void AddInstance(CInstance* instance);
  void RemoveInstance(CInstance* instance);
  void FreeInstanceLists();

  // Copies every event of every ancestor that the object lacks (the nearest
  // ancestor wins; the object's own events are never replaced).
  void InheritEvents();
  // For each descendant of `other` for which the object has no event
  // (type, descendant index), inserts `event` under that key and goes on
  // with that descendant's children.
  void AddEventForDescendants(CEvent* event, const CGameObject& other, int32_t type);
  // Removes every event whose owner is another object.
  void RemoveInheritedEvents();
  // Sets the query mark on the object and its descendants, stopping at
  // objects already marked or already in a collision event.
  void MarkWithDescendants();
  // Once per object (flag OBJECT_COLLISION_EVENTS_INHERITED), parent first:
  // each collision event against an object with children is extended to
  // its descendants, then the parent's collision events the object lacks
  // are copied.
  void InheritCollisionEvents();

  // Copies the name (or, with `takeOwnership`, keeps the memory-manager
  // block given); null leaves the object unnamed ("").
  void SetName(const char* text, bool takeOwnership = false);
  // Appends the events the object owns (an event may appear more than once).
  void CollectOwnEvents(std::vector<CEvent*>& owned) const;
  // Replaces the physics shape points with a copy of `count` points.
  void SetPhysicsPoints(const PhysicsShapePoint* points, int32_t count);
  bool KeepsInstancesInTree() const { return (flags & (OBJECT_IN_COLLISION_EVENT | OBJECT_QUERY_MARKED)) != 0; }

  int32_t index = 0;
  const char* name = kNoName;  // owned unless kNoName; never null
  CGameObject* parent = nullptr;
  int32_t parentIndex = -1;
  OpenHashMap<int32_t, CGameObject*> children{4};
  EventMap events{8};
  uint32_t flags = OBJECT_DEFAULT_FLAGS;
  int32_t spriteIndex = -1;
  int32_t maskIndex = -1;
  int32_t depth = 0;
  ObjectPhysicsProperties physics;
  ObjectInstanceList ownInstances;  // the object's own instances
  ObjectInstanceList allInstances;  // its own and its descendants'
};

// ---------------------------------------------------------------------------
// The object table

// A new, empty table (count 0); any objects it held are destroyed.
void Object_Init();
// Destroys every object and the table (shut-down).
void Object_Free();
// Logs "Preparing %d objects:" and answers true.
bool Object_Prepare();
// Empties both instance lists of every object (a saved game is loaded).
void Object_ClearInstanceLists();

// The number of index slots.
int32_t ObjectCount();
bool ObjectExists(int32_t index);
// The object with that index, or null.
CGameObject* FindObjectByIndex(int32_t index);
inline CGameObject* GetObject(int32_t index) { return FindObjectByIndex(index); }
// Its name, "<undefined>" when there is no such object.
const char* GetObjectName(int32_t index);
// The first object in index order with exactly that name, -1 when none.
int32_t FindObjectByName(const char* name);
// A new object "__newobject<n>" at index n = the count; answers n.
int32_t ObjectAdd();
// Removes the object from the table and destroys it.
void ObjectDelete(int32_t index);
// Grows the table to at least `count` index slots (new slots empty).
void Object_ReserveSlots(int32_t count);
// Test hook: a table of unlinked objects with these names, in order (an
// empty name gives an empty slot).
void Object_SetNamesForTesting(const std::vector<std::string>& names);
// Enters the object under its index, growing the table as needed (the table
// takes ownership; an object already there is destroyed).
void SetObject(CGameObject* object);

// Links every object to its parent (an index from 0 to 99,999 naming an
// existing object) and fills in inherited events; logs
// "Collision Event time(microsecs)=%ld". When a parent chain loops back on
// itself nothing is linked and the answer is false: the chain would have no
// root, and every walk up it would never end.
bool LinkObjectParents();
// An object whose parent chain comes back to itself, or -1.
int32_t FindObjectParentLoop();
// Makes `parentIndex` the object's parent at run time: drops the events
// inherited from the old parent and inherits those of the new one. A parent
// that would make a loop is refused (false).
bool SetObjectParent(CGameObject* object, int32_t parentIndex);

// ---------------------------------------------------------------------------
// The "OBJT" chunk (runtime/Object/ObjectChunk.cpp)

struct Chunk;
class DataView;
// Reads every record into a new object table, then links the parents.
// False (after a damaged-chunk report, with the table left empty) when a
// record does not lie inside the file or a parent chain loops.
bool Object_LoadChunk(const Chunk& chunk, const DataView& image);
// The sprite words of the records without any of bits 28 to 30 set give
// their bit 31 to this word (read by the debug overlay).
extern uint32_t ObjectSpriteMarkerBits;

// ---------------------------------------------------------------------------
// Per-event object lists, rebuilt at each start of the run

struct ObjectEventList {
  int32_t* objects = nullptr;  // object indices, ascending
  int32_t count = 0;
  int32_t capacity = 0;
};

// Fills the lists from the object table and rebuilds the collision pairs.
void BuildObjectEventLists();
void FreeObjectEventLists();
// The list for (type, subtype); an empty list outside the listed range.
const ObjectEventList& GetObjectEventList(int32_t type, int32_t subtype);

struct CollisionPair {
  int32_t lowerIndex;
  int32_t higherIndex;
  CGameObject* first;
  CGameObject* second;
  int32_t active;
};

// The collision pairs of the collision pass. Filled only when any object
// uses physics, the data file asks for it (feature bit 57) or the collision
// tree is off; otherwise BuildObjectEventLists only sets the objects'
// OBJECT_IN_COLLISION_EVENT flags.
int32_t CollisionPairCount();
const CollisionPair* CollisionPairs();
