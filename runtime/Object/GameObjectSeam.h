// The game objects, as the instance code reads them.
//
// Stand-in until the object loader and the event dispatcher arrive: a
// CGameObject holds the fields that instances take their defaults from, its
// physics properties and its two instance lists; the object table is filled
// by whoever loads objects (tests do it directly through AddGameObject).
#pragma once

#include <cstdint>

class CInstance;

// Bits of CGameObject::flags.
enum : uint32_t {
  OBJECT_SOLID = 0x01,
  OBJECT_VISIBLE = 0x02,
  OBJECT_PERSISTENT = 0x04,
  // Either keeps the object's instances in the collision tree when they are
  // not solid.
  OBJECT_KEEP_IN_TREE_A = 0x08,
  OBJECT_KEEP_IN_TREE_B = 0x20,
};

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
  const PhysicsShapePoint* points = nullptr;  // owned by the loader
};

// A singly linked list of instances {first, last, count}.
struct ObjectInstanceList {
  struct Node {
    Node* next;
    CInstance* instance;
  };
  Node* first = nullptr;
  Node* last = nullptr;
  int32_t count = 0;

  void Append(CInstance* instance);
  // Removes the first node holding the instance; false when none does.
  bool Remove(CInstance* instance);
  void Clear();
};

class CGameObject {
 public:
  CGameObject() = default;
  ~CGameObject();
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // Appends the instance to the object's own list and to the descendants
  // list of the object and of every ancestor.
  void AddInstance(CInstance* instance);
  // Removes it from the same lists.
  void RemoveInstance(CInstance* instance);
  bool KeepsInstancesInTree() const { return (flags & (OBJECT_KEEP_IN_TREE_A | OBJECT_KEEP_IN_TREE_B)) != 0; }

  int32_t index = 0;
  const char* name = "";
  CGameObject* parent = nullptr;
  int32_t spriteIndex = -1;
  int32_t maskIndex = -1;
  float depth = 0.0f;
  uint32_t flags = 0;
  ObjectPhysicsProperties physics;
  ObjectInstanceList instances;             // the object's own instances
  ObjectInstanceList instancesRecursive;    // its own and its descendants'
};

// The object with that number, or null.
CGameObject* FindObjectByIndex(int32_t index);
// Enters the object under its index (replacing any object with that index);
// the table does not own it.
void AddGameObject(CGameObject* object);
// Empties the table.
void ClearGameObjects();
