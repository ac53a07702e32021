// The phy_* variables convert between room units and the physics library's
// units with the current room's pixel-to-metre scale s, and between steps
// and seconds with the game speed f. All arithmetic is single precision.
#include "runtime/Physics/PhysicsVariables.h"

#include <cmath>

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsSeam.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariableRules.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

constexpr float kPiSingle = 3.1415927f;

PhysicsBody* BodyOf(CInstance* instance) {
  if (instance == nullptr || instance->physicsBody == nullptr) return nullptr;
  return instance->physicsBody->body;
}

CPhysicsWorld* CurrentWorld() {
  CRoom* room = CurrentRoom();
  return room != nullptr ? room->physicsWorld : nullptr;
}

// Steps per second: the game speed, as room_speed reads it.
float StepsPerSecond() {
  if (NewDataFormat) return float(FrameRate_Get());
  const CRoom* room = CurrentRoom();
  return room != nullptr ? float(room->speed) : 0.0f;
}

bool AnswerUndefined(ScriptValue* result) {
  FreeValue(*result);
  *result = MakeUndefinedValue();
  return true;
}

// --- Reads that need only the body ------------------------------------------------

// The body-only reads share one shape: undefined without a body.
template <float (*Read)(const PhysicsBody&)>
bool GetBodyValue(CInstance* instance, int32_t, ScriptValue* result) {
  const PhysicsBody* body = BodyOf(instance);
  if (body == nullptr) return AnswerUndefined(result);
  return BuiltinAnswerNumber(result, Read(*body));
}

float RotationDegrees(const PhysicsBody& body) { return body.angle * 180.0f / kPiSingle; }
float AngularVelocityDegrees(const PhysicsBody& body) { return body.angularVelocity * 180.0f / kPiSingle; }
float AngularDamping(const PhysicsBody& body) { return body.angularDamping; }
float LinearDamping(const PhysicsBody& body) { return body.linearDamping; }
float Bullet(const PhysicsBody& body) { return (body.flags & PHYSICS_BODY_BULLET) != 0 ? 1.0f : 0.0f; }
float FixedRotation(const PhysicsBody& body) { return (body.flags & PHYSICS_BODY_FIXED_ROTATION) != 0 ? 1.0f : 0.0f; }
float Active(const PhysicsBody& body) { return (body.flags & PHYSICS_BODY_ACTIVE) != 0 ? 1.0f : 0.0f; }
float Mass(const PhysicsBody& body) { return body.mass; }
// Rotational inertia about the body's origin rather than its centre of mass.
float Inertia(const PhysicsBody& body) {
  return body.inertia + body.mass * (body.localCentre.x * body.localCentre.x + body.localCentre.y * body.localCentre.y);
}
float Dynamic(const PhysicsBody& body) { return body.type == PHYSICS_BODY_DYNAMIC ? 1.0f : 0.0f; }
float Kinematic(const PhysicsBody& body) { return body.type == PHYSICS_BODY_KINEMATIC ? 1.0f : 0.0f; }
float Sleeping(const PhysicsBody& body) { return (body.flags & PHYSICS_BODY_AWAKE) == 0 ? 1.0f : 0.0f; }

// --- Reads in room units: body and world ------------------------------------------

struct ScaledRead {
  const PhysicsBody& body;
  const CPhysicsObject& object;
  float scale;
};

template <float (*Read)(const ScaledRead&)>
bool GetScaledValue(CInstance* instance, int32_t, ScriptValue* result) {
  const PhysicsBody* body = BodyOf(instance);
  const CPhysicsWorld* world = CurrentWorld();
  if (body == nullptr || world == nullptr) return AnswerUndefined(result);
  return BuiltinAnswerNumber(result, Read({*body, *instance->physicsBody, world->pixelToMetreScale}));
}

float PositionX(const ScaledRead& r) { return r.body.position.x / r.scale; }
float PositionY(const ScaledRead& r) { return r.body.position.y / r.scale; }
float VelocityX(const ScaledRead& r) { return r.body.linearVelocity.x / r.scale; }
float VelocityY(const ScaledRead& r) { return r.body.linearVelocity.y / r.scale; }
float SpeedX(const ScaledRead& r) { return r.body.linearVelocity.x / r.scale / StepsPerSecond(); }
float SpeedY(const ScaledRead& r) { return r.body.linearVelocity.y / r.scale / StepsPerSecond(); }
float CentreX(const ScaledRead& r) { return r.body.worldCentre.x / r.scale; }
float CentreY(const ScaledRead& r) { return r.body.worldCentre.y / r.scale; }
float Speed(const ScaledRead& r) {
  const float a = SpeedX(r), b = SpeedY(r);
  return std::sqrt(a * a + b * b);
}
float PreviousX(const ScaledRead& r) { return r.object.previousPosition.x / r.scale; }
float PreviousY(const ScaledRead& r) { return r.object.previousPosition.y / r.scale; }

// --- Contacts: the world only ---------------------------------------------------------

bool GetCollisionPointCount(CInstance* instance, int32_t, ScriptValue* result) {
  CPhysicsWorld* world = CurrentWorld();
  if (world == nullptr) return AnswerUndefined(result);
  return BuiltinAnswerNumber(result, CPhysicsWorld_GetContactPointCount(world, instance));
}

using ContactRead = bool (*)(CPhysicsWorld*, CInstance*, int32_t, float*, float*);

// A contact the world does not have leaves the result as the caller set it.
template <ContactRead Read, bool WantY>
bool GetContactCoordinate(CInstance* instance, int32_t arrayIndex, ScriptValue* result) {
  CPhysicsWorld* world = CurrentWorld();
  if (world == nullptr) return AnswerUndefined(result);
  float x = 0.0f, y = 0.0f;
  const int32_t contact = arrayIndex >= 0 ? arrayIndex : 0;  // the no-index marker reads contact 0
  if (!Read(world, instance, contact, &x, &y)) return true;
  return BuiltinAnswerNumber(result, WantY ? y : x);
}

// --- Writes ------------------------------------------------------------------------------

bool RequireWorld() {
  if (CurrentWorld() != nullptr) return true;
  ReportScriptError("Can not set any physics properties as physics has not been in this room.");
  return false;
}

// The instance's physics object, or a fatal error naming its object.
CPhysicsObject* RequireBody(CInstance* instance) {
  if (instance != nullptr && instance->physicsBody != nullptr && instance->physicsBody->body != nullptr) {
    return instance->physicsBody;
  }
  const char* name = instance != nullptr && instance->object != nullptr ? instance->object->name : "<undefined>";
  ReportScriptError("Can not set the physics property for object \"%s\", as physics have not been enabled for this object.",
                    name);
  return nullptr;
}

using BodyWrite = void (*)(CPhysicsObject& object, float v, float scale);

// Writes that work in room units check the world before the body.
template <BodyWrite Write, bool NeedsWorld>
bool SetPhysicsValue(CInstance* instance, int32_t, ScriptValue* value) {
  if (NeedsWorld && !RequireWorld()) return false;
  CPhysicsObject* object = RequireBody(instance);
  if (object == nullptr) return false;
  const float v = float(BuiltinValueAsNumber(*value));
  const CPhysicsWorld* world = CurrentWorld();
  Write(*object, v, world != nullptr ? world->pixelToMetreScale : 1.0f);
  return true;
}

void WriteRotation(CPhysicsObject& object, float v, float) { CPhysicsObject_SetRotation(&object, v); }
void WritePositionX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetPosition(&object, v * s, object.body->position.y);
}
void WritePositionY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetPosition(&object, object.body->position.x, v * s);
}
void WriteAngularVelocity(CPhysicsObject& object, float v, float) { CPhysicsObject_SetAngularVelocity(&object, v); }
void WriteVelocityX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, v * s, object.body->linearVelocity.y);
}
void WriteVelocityY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, object.body->linearVelocity.x, v * s);
}
void WriteSpeedX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, v * s * StepsPerSecond(), object.body->linearVelocity.y);
}
void WriteSpeedY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, object.body->linearVelocity.x, v * s * StepsPerSecond());
}
void WriteAngularDamping(CPhysicsObject& object, float v, float) { object.body->angularDamping = v; }
void WriteLinearDamping(CPhysicsObject& object, float v, float) { object.body->linearDamping = v; }
// Only the flag bit changes; the body is not woken.
void WriteBullet(CPhysicsObject& object, float v, float) {
  if (v > 0.5f) object.body->flags |= PHYSICS_BODY_BULLET;
  else object.body->flags &= ~PHYSICS_BODY_BULLET;
}
void WriteFixedRotation(CPhysicsObject& object, float v, float) { object.body->SetFixedRotation(v > 0.5f); }
void WriteActive(CPhysicsObject& object, float v, float) { object.body->SetActive(v > 0.5f); }

}  // namespace

void RegisterPhysicsBuiltinVariables() {
  AddBuiltinVariable("phy_rotation", GetBodyValue<RotationDegrees>, SetPhysicsValue<WriteRotation, false>);
  AddBuiltinVariable("phy_position_x", GetScaledValue<PositionX>, SetPhysicsValue<WritePositionX, true>);
  AddBuiltinVariable("phy_position_y", GetScaledValue<PositionY>, SetPhysicsValue<WritePositionY, true>);
  AddBuiltinVariable("phy_angular_velocity", GetBodyValue<AngularVelocityDegrees>,
                     SetPhysicsValue<WriteAngularVelocity, false>);
  AddBuiltinVariable("phy_linear_velocity_x", GetScaledValue<VelocityX>, SetPhysicsValue<WriteVelocityX, true>);
  AddBuiltinVariable("phy_linear_velocity_y", GetScaledValue<VelocityY>, SetPhysicsValue<WriteVelocityY, true>);
  AddBuiltinVariable("phy_speed_x", GetScaledValue<SpeedX>, SetPhysicsValue<WriteSpeedX, true>);
  AddBuiltinVariable("phy_speed_y", GetScaledValue<SpeedY>, SetPhysicsValue<WriteSpeedY, true>);
  AddBuiltinVariable("phy_angular_damping", GetBodyValue<AngularDamping>, SetPhysicsValue<WriteAngularDamping, false>);
  AddBuiltinVariable("phy_linear_damping", GetBodyValue<LinearDamping>, SetPhysicsValue<WriteLinearDamping, false>);
  AddBuiltinVariable("phy_bullet", GetBodyValue<Bullet>, SetPhysicsValue<WriteBullet, false>);
  AddBuiltinVariable("phy_fixed_rotation", GetBodyValue<FixedRotation>, SetPhysicsValue<WriteFixedRotation, false>);
  AddBuiltinVariable("phy_active", GetBodyValue<Active>, SetPhysicsValue<WriteActive, false>);
  AddBuiltinVariable("phy_mass", GetBodyValue<Mass>, nullptr);
  AddBuiltinVariable("phy_inertia", GetBodyValue<Inertia>, nullptr);
  AddBuiltinVariable("phy_com_x", GetScaledValue<CentreX>, nullptr);
  AddBuiltinVariable("phy_com_y", GetScaledValue<CentreY>, nullptr);
  AddBuiltinVariable("phy_speed", GetScaledValue<Speed>, nullptr);
  AddBuiltinVariable("phy_dynamic", GetBodyValue<Dynamic>, nullptr);
  AddBuiltinVariable("phy_kinematic", GetBodyValue<Kinematic>, nullptr);
  AddBuiltinVariable("phy_sleeping", GetBodyValue<Sleeping>, nullptr);
  AddBuiltinVariable("phy_position_xprevious", GetScaledValue<PreviousX>, nullptr);
  AddBuiltinVariable("phy_position_yprevious", GetScaledValue<PreviousY>, nullptr);
  AddBuiltinVariable("phy_collision_points", GetCollisionPointCount, nullptr);
  AddBuiltinVariable("phy_collision_x", GetContactCoordinate<CPhysicsWorld_GetContactPoint, false>, nullptr);
  AddBuiltinVariable("phy_collision_y", GetContactCoordinate<CPhysicsWorld_GetContactPoint, true>, nullptr);
  AddBuiltinVariable("phy_col_normal_x", GetContactCoordinate<CPhysicsWorld_GetContactNormal, false>, nullptr);
  AddBuiltinVariable("phy_col_normal_y", GetContactCoordinate<CPhysicsWorld_GetContactNormal, true>, nullptr);
}
