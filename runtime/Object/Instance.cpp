// Instances: construction and destruction, the object change, motion and
// image setters, activation and copying. The bounding box and collision tests
// are in InstanceBBox.cpp, path following in InstancePath.cpp, the save
// record in InstanceSave.cpp, the lists and the id table in InstanceLists.cpp.
#include "runtime/Object/Instance.h"

#include <cmath>

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/BuiltinAccessorSeam.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "runtime/Support/NumberText.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr float kPiSingle = 3.1415927f;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// Speeds and directions this close to an integer are snapped to it, so that
// converting back and forth between the two forms does not drift.
constexpr float kSnapDistance = 0.0001f;
// Accessor pairs are plain properties of the object runtime: enumerable.
constexpr uint32_t kAccessorAttributes = 1;

float SnapToInteger(float value) {
  const float nearest = std::nearbyint(value);
  return std::fabs(value - nearest) < kSnapDistance ? nearest : value;
}

float DegreesToRadiansSingle(float degrees) { return degrees * kPiSingle / 180.0f; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

CInstance::CInstance(float newX, float newY, int32_t newId, int32_t newObjectIndex, bool addToObjectList)
    : KVObjectBase(InstanceVariableCount(), KIND_UNSET) {
  treeLinks[0].Reset(this);
  treeLinks[1].Reset(this);
  gatherLink.Reset(this);
  createdStamp = StepPassCounter;
  for (int32_t& alarm : alarms) alarm = -1;

  SetObjectIndex(newObjectIndex, addToObjectList);

  x = newX;
  y = newY;
  id = newId;
  imageIndex = 0.0f;
  imageSpeed = 1.0f;
  imageXScale = imageYScale = 1.0f;
  imageAngle = 0.0f;
  imageAlpha = 1.0f;
  imageBlend = 0xFFFFFF;
  instanceFlags |= INSTANCE_UNTRANSFORMED;
  xStart = xPrevious = x;
  yStart = yPrevious = y;
  direction = speed = friction = gravity = hSpeed = vSpeed = 0.0f;
  gravityDirection = 270.0f;
  bbox = {0, 0, 0, 0};
  layerId = -1;
  lastFrameCount = -1.0f;

  RegisterScriptObject(this);
  if (GC_IsEnabled()) {
    // Script code that uses the instance as a struct sees its built-in
    // variables as accessor properties (the global family excepted).
    for (int32_t index = 0; index < BuiltinVariableCount(); ++index) {
      const char* name = BuiltinVariableName(index);
      if (IsReservedMemberName(name)) continue;
      if (KVObjectBase* pair = NewBuiltinVariableAccessorPair(index)) AddObject(name, pair, kAccessorAttributes);
    }
  }
  objectKind = OBJECT_KIND_INSTANCE;
}

CInstance::~CInstance() {
  ChangedObjectList.Remove(this);
  DepthChangeList.Remove(this);
  ActivationChangeList.Remove(this);
  RemoveInstanceFromActivationList(this);
  if (physicsBody != nullptr) {
    CPhysicsObject_Destroy(physicsBody);
    physicsBody = nullptr;
  }
  delete pathState;
  pathState = nullptr;
  RemoveInstanceFromCollisionTree(this);
  LeaveObjectLists();
  delete skeletonInstance;
  skeletonInstance = nullptr;
  // An instance deleted without DestroyInstance must not stay findable.
  InstanceIdTable_RemoveInstance(this);
  UnregisterScriptObject(this);
}

// While an object change is pending the instance is still on the lists of
// the object it changed from, not on those of its new object; leaving them
// also cancels the pending change, which would otherwise add it a second time.
void CInstance::LeaveObjectLists() {
  if (changedFromObject != nullptr) {
    changedFromObject->RemoveInstance(this);
    changedFromObject = nullptr;
    ChangedObjectList.Remove(this);
  } else if (object != nullptr) {
    object->RemoveInstance(this);
  }
}

// ---------------------------------------------------------------------------
// Object

void CInstance::TakeObjectCollisionDefaults(const CGameObject& source) {
  SetSolid((source.flags & OBJECT_SOLID) != 0);
  instanceFlags &= ~(INSTANCE_VISIBLE | INSTANCE_PERSISTENT);
  if ((source.flags & OBJECT_VISIBLE) != 0) instanceFlags |= INSTANCE_VISIBLE;
  if ((source.flags & OBJECT_PERSISTENT) != 0) instanceFlags |= INSTANCE_PERSISTENT;
}

void CInstance::SetSolid(bool on) {
  if (on) {
    instanceFlags |= INSTANCE_SOLID | INSTANCE_BBOX_DIRTY;
    MarkInstanceMoved(this);
    return;
  }
  instanceFlags &= ~INSTANCE_SOLID;
  const bool objectStays = object != nullptr && object->KeepsInstancesInTree();
  if (!CollisionOptions.keepEveryInstance && !objectStays) RemoveInstanceFromCollisionTree(this);
}

void CInstance::SetObjectIndex(int32_t index, bool addToObjectList) {
  objectIndex = index;
  LeaveObjectLists();
  object = nullptr;
  if (index == -1) index = 0;
  object = FindObjectByIndex(index);
  if (object == nullptr) return;
  if (addToObjectList) object->AddInstance(this);
  maskIndex = object->maskIndex;
  depth = object->depth;
  TakeObjectCollisionDefaults(*object);
  SetSpriteIndex(object->spriteIndex);
  MarkMoved();
}

void CInstance::ChangeObject(int32_t index) {
  ChangedObjectList.AppendOnce(this);
  if (changedFromObject == nullptr) changedFromObject = object;
  objectIndex = index;
  object = FindObjectByIndex(index);
  if (object == nullptr) return;
  maskIndex = object->maskIndex;
  if (!NewDataFormat) depth = object->depth;
  TakeObjectCollisionDefaults(*object);
  SetSpriteIndex(object->spriteIndex);
  if (!NewDataFormat) DepthChangeList.AppendOnce(this);
  CRoom* room = CurrentRoom();
  DestroyPhysicsBody(room);
  if (object->physics.usesPhysics) CreatePhysicsBody(room);
  MarkMoved();
}

void CInstance::CommitObjectChange() {
  if (changedFromObject != nullptr) changedFromObject->RemoveInstance(this);
  changedFromObject = nullptr;
  if (object != nullptr) object->AddInstance(this);
  if (IsDeactivated()) return;
  if (CRoom* room = CurrentRoom(); room != nullptr && room->activeInstances.Contains(this)) {
    room->activeInstances.Remove(this);
    room->activeInstances.InsertByDepth(this);
  }
}

void CInstance::SetDeactivated(bool on) {
  const bool was = IsDeactivated();
  if (CollisionOptions.treeInUse && was && !on) MarkInstanceMoved(this);
  if (on) instanceFlags |= INSTANCE_DEACTIVATED;
  else instanceFlags &= ~INSTANCE_DEACTIVATED;
  if (was != on) MarkLiveInstanceListsDirty();
}

void CInstance::MarkMoved() {
  instanceFlags |= INSTANCE_BBOX_DIRTY;
  MarkInstanceMoved(this);
}

// ---------------------------------------------------------------------------
// Physics body

void CInstance::DestroyPhysicsBody(CRoom* room) {
  if (physicsBody == nullptr) return;
  CPhysicsWorld_DestroyBody(room != nullptr ? room->physicsWorld : nullptr, physicsBody);
  physicsBody = nullptr;
}

void CInstance::ResetPhysicsBody(CRoom* room) {
  DestroyPhysicsBody(room);
  if (object != nullptr && object->physics.usesPhysics) CreatePhysicsBody(room);
}

// ---------------------------------------------------------------------------
// Motion

void CInstance::SetPosition(float newX, float newY) {
  if (newX == x && newY == y && skeletonInstance == nullptr) return;
  x = newX;
  y = newY;
  MarkMoved();
}

void CInstance::SetSpeed(float value) {
  if (value == speed) return;
  speed = value;
  UpdateSpeedFromDirection();
}

void CInstance::SetDirection(float value) {
  direction = std::fmod(value, 360.0f);
  UpdateSpeedFromDirection();
}

void CInstance::SetHSpeed(float value) {
  if (value == hSpeed) return;
  hSpeed = value;
  UpdateDirectionFromSpeed();
}

void CInstance::SetVSpeed(float value) {
  if (value == vSpeed) return;
  vSpeed = value;
  UpdateDirectionFromSpeed();
}

void CInstance::AddMotion(float motionDirection, float amount) {
  const float radians = DegreesToRadiansSingle(motionDirection);
  hSpeed += std::cos(radians) * amount;
  vSpeed -= std::sin(radians) * amount;
  UpdateDirectionFromSpeed();
}

void CInstance::ApplyFrictionAndGravity() {
  if (friction != 0.0f && speed != 0.0f) {
    const float slowed = speed > 0.0f ? speed - friction : speed + friction;
    // Friction stops a moving instance; it never turns it round.
    const bool reversed = (speed > 0.0f && slowed < 0.0f) || (speed < 0.0f && slowed > 0.0f);
    speed = reversed ? 0.0f : slowed;
    UpdateSpeedFromDirection();
  }
  if (gravity != 0.0f) {
    const float radians = DegreesToRadiansSingle(gravityDirection);
    hSpeed += std::cos(radians) * gravity;
    vSpeed -= std::sin(radians) * gravity;
    UpdateDirectionFromSpeed();
  }
}

void CInstance::UpdateDirectionFromSpeed() {
  if (hSpeed == 0.0f) {
    direction = vSpeed > 0.0f ? 270.0f : (vSpeed < 0.0f ? 90.0f : 0.0f);
  } else {
    const float degrees = float(std::atan2(double(vSpeed), double(hSpeed)) * kDegreesPerRadian);
    direction = degrees <= 0.0f ? -degrees : 360.0f - degrees;
  }
  direction = std::fmod(SnapToInteger(direction), 360.0f);
  speed = SnapToInteger(float(std::sqrt(double(hSpeed) * hSpeed + double(vSpeed) * vSpeed)));
  MarkMoved();
}

void CInstance::UpdateSpeedFromDirection() {
  const double radians = DegreesToRadiansSingle(direction);
  hSpeed = SnapToInteger(float(std::cos(radians) * speed));
  vSpeed = SnapToInteger(float(-std::sin(radians) * speed));
  MarkMoved();
}

// ---------------------------------------------------------------------------
// Image and sprite

void CInstance::UpdateUntransformedFlag() {
  const bool untransformed = imageXScale == 1.0f && imageYScale == 1.0f && imageAngle == 0.0f &&
                             imageBlend == 0xFFFFFF && imageAlpha == 1.0f;
  if (untransformed) instanceFlags |= INSTANCE_UNTRANSFORMED;
  else instanceFlags &= ~INSTANCE_UNTRANSFORMED;
}

void CInstance::SetImageAngle(float value) {
  if (value == imageAngle) return;
  imageAngle = value;
  UpdateUntransformedFlag();
  MarkMoved();
}

void CInstance::SetImageXScale(float value) {
  if (value == imageXScale) return;
  imageXScale = value;
  UpdateUntransformedFlag();
  MarkMoved();
}

void CInstance::SetImageYScale(float value) {
  if (value == imageYScale) return;
  imageYScale = value;
  UpdateUntransformedFlag();
  MarkMoved();
}

void CInstance::SetImageAlpha(float value) {
  imageAlpha = value;
  UpdateUntransformedFlag();
}

void CInstance::SetImageBlend(uint32_t colour) {
  imageBlend = colour;
  UpdateUntransformedFlag();
}

void CInstance::SetSpriteIndex(int32_t index) {
  if (index == spriteIndex) return;
  lastFrameCount = -1.0f;
  spriteIndex = index;
  int32_t frames = 0;
  if (CSprite* sprite = Sprite_FromIndex(index)) {
    frames = sprite->number;
    delete skeletonInstance;
    skeletonInstance = nullptr;
    GetSkeletonInstance();
  }
  if (int32_t(imageIndex) >= frames) imageIndex = 0.0f;
  MarkMoved();
}

void CInstance::SetMaskIndex(int32_t index) {
  if (index == maskIndex) return;
  instanceFlags |= INSTANCE_BBOX_DIRTY;
  maskIndex = index;
  MarkInstanceMoved(this);
}

float CInstance::GetImageIndex() {
  CSprite* sprite = Sprite_FromIndex(spriteIndex);
  if (skeletonInstance == nullptr || sprite == nullptr) return imageIndex;
  const float frames = float(sprite->kind == SPRITE_KIND_SKELETON ? skeletonInstance->TrackDurationFrames()
                                                                   : sprite->number);
  // The frame count changed since the index was last read (another
  // animation track): keep the same relative place in the animation.
  if (frames > 0.0f && lastFrameCount > 0.0f && lastFrameCount != frames) {
    const float ratio = frames / lastFrameCount;
    imageIndex *= ratio;
    skeletonInstance->SetFrame(skeletonInstance->Frame() * ratio);
  }
  lastFrameCount = frames;
  return imageIndex;
}

float CInstance::GetImageNumber() const {
  const CSprite* sprite = Sprite_FromIndex(spriteIndex);
  if (sprite == nullptr) return 0.0f;
  if (sprite->kind == SPRITE_KIND_SKELETON && skeletonInstance != nullptr) {
    return float(skeletonInstance->TrackDurationFrames());
  }
  return float(sprite->number);
}

CSkeletonInstance* CInstance::GetSkeletonInstance() {
  CSprite* sprite = Sprite_FromIndex(spriteIndex);
  if (sprite != nullptr && sprite->kind == SPRITE_KIND_SKELETON && skeletonInstance == nullptr) {
    skeletonInstance = CreateSkeletonInstance(sprite);
  }
  return skeletonInstance;
}

// ---------------------------------------------------------------------------
// Copying

void CInstance::CopyState(const CInstance& source, bool addToObjectList) {
  LeaveObjectLists();
  object = nullptr;
  lastFrameCount = -1.0f;
  id = source.id;
  spriteIndex = source.spriteIndex;
  imageIndex = source.imageIndex;
  imageSpeed = source.imageSpeed;
  imageXScale = source.imageXScale;
  imageYScale = source.imageYScale;
  imageAngle = source.imageAngle;
  imageAlpha = source.imageAlpha;
  imageBlend = source.imageBlend;
  maskIndex = source.maskIndex;
  depth = source.depth;
  x = source.x;
  y = source.y;
  xStart = source.xStart;
  yStart = source.yStart;
  xPrevious = source.xPrevious;
  yPrevious = source.yPrevious;
  direction = source.direction;
  speed = source.speed;
  friction = source.friction;
  gravityDirection = source.gravityDirection;
  gravity = source.gravity;
  hSpeed = source.hSpeed;
  vSpeed = source.vSpeed;
  bbox = source.bbox;
  if ((source.instanceFlags & INSTANCE_BBOX_DIRTY) != 0) MarkMoved();
  objectIndex = source.objectIndex;
  object = source.object;
  if (object != nullptr && addToObjectList) object->AddInstance(this);
  for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) alarms[i] = source.alarms[i];
  CopyMembersFrom(source);
  instanceFlags = source.instanceFlags;
  if (source.pathState != nullptr) {
    const InstancePathState& from = *source.pathState;
    InstancePathState& to = PathState();
    to.pathIndex = from.pathIndex;
    SetPathPosition(from.pathPosition);
    to.pathPositionPrevious = from.pathPositionPrevious;
    to.pathSpeed = from.pathSpeed;
    to.pathScale = from.pathScale;
    to.pathOrientation = from.pathOrientation;
    to.pathEndAction = from.pathEndAction;
    to.timelineIndex = from.timelineIndex;
    to.timelinePreviousPosition = from.timelinePreviousPosition;
    to.timelinePosition = from.timelinePosition;
    to.timelineSpeed = from.timelineSpeed;
  }
  layerId = source.layerId;
  if (source.skeletonInstance != nullptr) {
    delete skeletonInstance;
    skeletonInstance = source.skeletonInstance->Clone();
  }
}

// The copy's own map members are released first, so that copying onto an
// instance that already had variables neither leaks them nor keeps stale ones.
void CInstance::CopyMembersFrom(const CInstance& source) {
  if (slotMap != nullptr) {
    uint32_t cursor = 0;
    while (ScriptValue* value = slotMap->TakeNext(&cursor)) {
      ReleaseMemberValue(*value);
      ReturnPooledValue(value);
    }
    delete slotMap;
    slotMap = nullptr;
  }
  CopySlotMap(const_cast<CInstance*>(&source));
}
