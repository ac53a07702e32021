// A running instance of a game object: a script object with the fixed state
// the runtime reads and writes every frame (object, sprite, image, position,
// motion, bounding box, alarms, path and timeline state, layer, depth, flags)
// on top of its script variables.
//
// Also here: the table of room instances by id, the creation and destruction
// entry points, and the room's depth-ordered instance list.
#pragma once

#include <cstdint>

#include "runtime/Platform/Hash.h"
#include "runtime/ScriptObjects/KVObject.h"

class CGameObject;
class CSkeletonInstance;
class CPhysicsObject;
class IBuffer;
struct CRoom;

// Bits of CInstance::instanceFlags.
enum : uint32_t {
  INSTANCE_DESTROYED = 0x0001,
  INSTANCE_DEACTIVATED = 0x0002,
  INSTANCE_BBOX_DIRTY = 0x0008,
  INSTANCE_VISIBLE = 0x0010,
  INSTANCE_SOLID = 0x0020,
  INSTANCE_PERSISTENT = 0x0040,
  INSTANCE_PRECISE_SHAPE = 0x0200,
  INSTANCE_ON_LAYER = 0x0400,
  INSTANCE_TIMELINE_RUNNING = 0x0800,
  INSTANCE_TIMELINE_LOOPS = 0x1000,
  INSTANCE_UNTRANSFORMED = 0x4000,
  INSTANCE_IN_COLLISION_TREE = 0x8000,
};

// Object-kind value of KVObjectBase::objectKind for an instance.
constexpr int32_t OBJECT_KIND_INSTANCE = 1;
constexpr int32_t INSTANCE_ALARM_COUNT = 12;
// Instance ids of room instances start here.
constexpr int32_t FIRST_ROOM_INSTANCE_ID = 100000;

// The path and timeline state of an instance, made on first use.
struct InstancePathState {
  int32_t pathIndex = -1;
  float pathPosition = 0.0f;
  float pathPositionPrevious = 0.0f;
  float pathSpeed = 0.0f;
  float pathScale = 0.0f;
  float pathOrientation = 0.0f;
  int32_t pathEndAction = 0;  // 0 stop, 1 restart, 2 continue, 3 reverse
  float pathOriginX = 0.0f;
  float pathOriginY = 0.0f;
  int32_t timelineIndex = -1;
  float timelinePreviousPosition = 0.0f;
  float timelinePosition = 0.0f;
  float timelineSpeed = 1.0f;
};

// A link of an intrusive circular list of instances (the collision tree's
// moved lists, the with gather list). An unlinked link points at itself and
// has no list.
struct InstanceLink {
  InstanceLink* next;
  InstanceLink* previous;
  void* list;
  CInstance* owner;

  void Reset(CInstance* instance) {
    next = previous = this;
    list = nullptr;
    owner = instance;
  }
};

// Integer bounding box, inclusive edges.
struct InstanceBBox {
  int32_t left, top, right, bottom;
};

class CInstance : public KVObjectBase {
 public:
  CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectList);
  ~CInstance() override;
  CInstance(const CInstance&) = delete;
  CInstance& operator=(const CInstance&) = delete;

  // --- Life cycle -----------------------------------------------------------
  // Assigns the object and takes its defaults (mask, depth, solid, visible,
  // persistent, sprite). An index of -1 becomes 0; an index without an
  // object leaves `object` null and the defaults untouched.
  void SetObjectIndex(int32_t index, bool addToObjectList);
  // instance_change: takes the new object's defaults now and joins its lists
  // when the step phase's deferred lists are processed (CommitObjectChange).
  void ChangeObject(int32_t index);
  void CommitObjectChange();
  // Copies another instance's state (instance_copy, room persistence).
  void CopyState(const CInstance& source, bool addToObjectList);
  // The instance record of a saved game.
  void WriteState(IBuffer& writer);
  // Reads a record written by WriteState. The whole record is read and
  // checked before anything is applied: a record cut short or carrying a
  // variable count larger than the bytes left is refused (false) and the
  // instance is left as it was.
  bool ReadState(IBuffer& reader, bool addToObjectList);

  // --- Motion (each change marks the box out of date) ------------------------
  void SetPosition(float newX, float newY);
  void SetSpeed(float value);
  void SetDirection(float value);
  void SetHSpeed(float value);
  void SetVSpeed(float value);
  void AddMotion(float motionDirection, float amount);
  void ApplyFrictionAndGravity();
  void UpdateDirectionFromSpeed();
  void UpdateSpeedFromDirection();

  // --- Image and sprite -------------------------------------------------------
  void SetImageAngle(float value);
  void SetImageXScale(float value);
  void SetImageYScale(float value);
  void SetImageAlpha(float value);
  void SetImageBlend(uint32_t colour);
  // Flag 0x4000 set exactly when scales are 1, angle 0, blend white, alpha 1.
  void UpdateUntransformedFlag();
  void SetSpriteIndex(int32_t index);
  void SetMaskIndex(int32_t index);
  float GetImageIndex();
  float GetImageNumber() const;
  CSkeletonInstance* GetSkeletonInstance();
  // The sprite used for collisions: the mask when set, else the sprite.
  int32_t CollisionSpriteIndex() const { return maskIndex >= 0 ? maskIndex : spriteIndex; }

  // --- Flags --------------------------------------------------------------------
  bool IsLive() const { return (instanceFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED)) == 0; }
  bool IsDestroyed() const { return (instanceFlags & INSTANCE_DESTROYED) != 0; }
  bool IsDeactivated() const { return (instanceFlags & INSTANCE_DEACTIVATED) != 0; }
  // solid write: on also queues a collision-tree update, off leaves the tree
  // unless the tree keeps every instance or the object asks to stay.
  void SetSolid(bool on);
  void SetDeactivated(bool on);
  // Marks the box out of date and queues a collision-tree update.
  void MarkMoved();

  // --- Alarms ---------------------------------------------------------------------
  int32_t GetAlarm(int32_t index) const {
    return index >= 0 && index < INSTANCE_ALARM_COUNT ? alarms[index] : -1;
  }
  void SetAlarm(int32_t index, int32_t value) {
    if (index >= 0 && index < INSTANCE_ALARM_COUNT) alarms[index] = value;
  }

  // --- Bounding box and collision tests (InstanceBBox.cpp) -----------------------
  void ComputeBoundingBox(bool updateTree);
  // The box, recomputed first when out of date.
  const InstanceBBox& BoundingBox();
  bool CollidePoint(float px, float py, bool precise);
  bool CollideRectangle(float x1, float y1, float x2, float y2, bool precise);
  bool CollideLine(float x1, float y1, float x2, float y2, bool precise);
  bool CollideEllipse(float x1, float y1, float x2, float y2, bool precise);
  bool CollideInstance(CInstance* other, bool precise);
  bool CollideSkeleton(CInstance* other, bool precise);

  // --- Physics body ------------------------------------------------------------------
  bool CreatePhysicsBody(CRoom* room);
  void ResetPhysicsBody(CRoom* room);
  void DestroyPhysicsBody(CRoom* room);

  // --- Path and timeline state (InstancePath.cpp) ---------------------------------
  // The state, created with its defaults when missing.
  InstancePathState& PathState();
  void SetPathIndex(int32_t value);
  void SetPathPosition(float value);
  void SetPathPositionPrevious(float value);
  void SetPathSpeed(float value);
  void SetPathScale(float value);
  void SetPathOrientation(float value);
  void SetPathEndAction(int32_t value);
  void SetPathOriginX(float value);
  void SetPathOriginY(float value);
  void SetTimelineIndex(int32_t value);
  void SetTimelinePosition(float value);
  void SetTimelineSpeed(float value);
  void StartPath(int32_t path, float pathSpeedValue, float scale, float orientation, bool relative,
                 int32_t endAction);
  // One step along the path; true when an end was reached while the path
  // speed is not 0 (the caller fires the path-end event).
  bool AdvancePath();

  // --- Fields ------------------------------------------------------------------------
  uint64_t createdStamp = 0;
  CGameObject* object = nullptr;
  CPhysicsObject* physicsBody = nullptr;
  CSkeletonInstance* skeletonInstance = nullptr;
  uint32_t instanceFlags = 0;
  int32_t id = 0;
  int32_t objectIndex = 0;
  int32_t spriteIndex = -1;
  float imageIndex = 0.0f;
  float imageSpeed = 1.0f;
  float imageXScale = 1.0f;
  float imageYScale = 1.0f;
  float imageAngle = 0.0f;
  float imageAlpha = 1.0f;
  uint32_t imageBlend = 0xFFFFFF;
  float x = 0.0f, y = 0.0f;
  float xStart = 0.0f, yStart = 0.0f;
  float xPrevious = 0.0f, yPrevious = 0.0f;
  float direction = 0.0f;
  float speed = 0.0f;
  float friction = 0.0f;
  float gravityDirection = 270.0f;
  float gravity = 0.0f;
  float hSpeed = 0.0f;
  float vSpeed = 0.0f;
  InstanceBBox bbox = {0, 0, 0, 0};
  int32_t alarms[INSTANCE_ALARM_COUNT];
  InstancePathState* pathState = nullptr;
  CGameObject* changedFromObject = nullptr;
  int32_t layerId = -1;
  int32_t maskIndex = -1;
  CInstance* roomNext = nullptr;
  CInstance* roomPrevious = nullptr;
  InstanceLink treeLinks[2];  // the collision tree's moved and check lists
  uint32_t collisionPassStamp = 0;  // the collision pass that last searched for it
  // The collision tree the instance's entry belongs to (trees are numbered
  // as they are made), and the leaf that tree last found the entry in (a
  // guess the tree checks before use).
  uint32_t collisionTreeGeneration = 0;
  void* collisionLeafHint = nullptr;
  InstanceLink gatherLink;
  float depth = 0.0f;
  float sortedDepth = 0.0f;
  float lastFrameCount = -1.0f;
  // Mouse-over state of the mouse event pass: bits 0-1 the state (1 over,
  // 2 not over), bits 2-3 the bits that changed at the last update.
  uint16_t mouseOverState = 2;
  uint64_t mouseOverPass = 0;  // the pass that last updated the state

 private:
  void TakeObjectCollisionDefaults(const CGameObject& source);
  void LeaveObjectLists();
  void CopyMembersFrom(const CInstance& source);
};

// The room's depth-ordered instance list, linked through roomNext and
// roomPrevious: ascending sortedDepth from first to last, ties in insertion
// order. A NaN depth sorts after every number.
//
// Beside the links the list keeps one record per distinct depth (its last
// instance and how many share it), so that an insertion finds its place by a
// binary search instead of a walk over the instances of greater depth.
struct InstanceList {
  InstanceList() = default;
  ~InstanceList();
  InstanceList(const InstanceList&) = delete;
  InstanceList& operator=(const InstanceList&) = delete;

  // Inserts after the last instance whose sortedDepth is <= the instance's
  // depth (at the front when none); sortedDepth becomes depth.
  void InsertByDepth(CInstance* instance);
  // Unlinks the instance (which must be on this list) and clears its links.
  void Remove(CInstance* instance);
  bool Contains(const CInstance* instance) const;

  CInstance* first = nullptr;
  CInstance* last = nullptr;
  int32_t count = 0;

 private:
  struct DepthRun {
    float depth;      // the sort key (NaN as +infinity)
    CInstance* last;  // the newest instance of this depth
    int32_t count;
  };
  // Index of the last run whose depth is <= key, or -1.
  int32_t LastRunAtOrBelow(float key) const;
  void InsertRun(int32_t at, const DepthRun& run);
  void EraseRun(int32_t at);

  DepthRun* runs_ = nullptr;  // ascending depth; memory-manager block
  int32_t runCount_ = 0;
  int32_t runCapacity_ = 0;
};

// A growable array of instance pointers whose capacity doubles; used for the
// lists that the step phases fill and the frame loop empties afterwards.
class PendingInstanceList {
 public:
  PendingInstanceList() = default;
  ~PendingInstanceList();
  PendingInstanceList(const PendingInstanceList&) = delete;
  PendingInstanceList& operator=(const PendingInstanceList&) = delete;

  // Appends unless the instance is already on the list; answers whether it
  // was appended.
  bool AppendOnce(CInstance* instance);
  void Remove(CInstance* instance);
  bool Contains(const CInstance* instance) const;
  void Clear() { count_ = 0; }
  int32_t Count() const { return count_; }
  CInstance* At(int32_t index) const { return items_[index]; }
  CInstance* const* begin() const { return items_; }
  CInstance* const* end() const { return items_ + count_; }

 private:
  CInstance** items_ = nullptr;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
};

// Instances whose object changed during the current step phase (each runs
// CommitObjectChange when the phase ends), instances waiting to move between
// layers after a depth change, and instances whose activation changed.
extern PendingInstanceList ChangedObjectList;
extern PendingInstanceList DepthChangeList;
extern PendingInstanceList ActivationChangeList;

// Runs CommitObjectChange for every instance of ChangedObjectList and empties
// it (the frame loop calls it after each step phase).
void CommitChangedObjects();

// --- The room instances by id --------------------------------------------------

// Creates an instance and enters it in the id table.
CInstance* CreateInstance(float x, float y, int32_t id, int32_t objectIndex);
// Takes the instance out of the room list (when `roomList` holds it), then
// deletes it; the destructor takes it out of the id table.
void DestroyInstance(CInstance* instance, InstanceList* roomList);
// The instance with that id, destroyed and deactivated ones included; null for
// a negative id or an id no instance has.
CInstance* FindInstanceById(int32_t id);
// Every room instance is in the table from its creation until it is destroyed.
void InstanceIdTable_Insert(CInstance* instance);
bool InstanceIdTable_Remove(int32_t id);
// Removes the entry of this very instance (the destructor calls it).
void InstanceIdTable_RemoveInstance(CInstance* instance);
uint32_t InstanceIdTable_Count();
// The table itself, for walks in bucket order (debugger dumps).
Hash<CInstance>& InstanceIdTable();
// Shut-down: deletes every instance of the table and empties it.
void DestroyAllInstances();

// The mismatch warning a save record with another variable count writes.
extern const char kVariableMismatchWarning[];
