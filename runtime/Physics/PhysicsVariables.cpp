// The phy_* variables convert between room units and the physics library's
// units with the current room's pixel-to-metre scale s, and between steps
// and seconds with the game speed f. All arithmetic is single precision.
#include "runtime/Physics/PhysicsVariables.h"

#include <cmath>

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariableRules.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

constexpr float kPiSingle = 3.1415927f;

const b2Body* BodyOf(CInstance* instance) {
  if (instance == nullptr || instance->physicsBody == nullptr) return nullptr;
  return instance->physicsBody->body;
}

CPhysicsWorld* CurrentWorld() { return RunningPhysicsWorld(); }

// Steps per second: the game speed when the game runs at it, else the
// room's speed.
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
template <float (*Read)(const b2Body&)>
bool GetBodyValue(CInstance* instance, int32_t, ScriptValue* result) {
  const b2Body* body = BodyOf(instance);
  if (body == nullptr) return AnswerUndefined(result);
  return BuiltinAnswerNumber(result, Read(*body));
}

float Flag(bool on) { return on ? 1.0f : 0.0f; }
float RotationDegrees(const b2Body& body) { return body.GetAngle() * 180.0f / kPiSingle; }
float AngularVelocityDegrees(const b2Body& body) { return body.GetAngularVelocity() * 180.0f / kPiSingle; }
float AngularDamping(const b2Body& body) { return body.GetAngularDamping(); }
float LinearDamping(const b2Body& body) { return body.GetLinearDamping(); }
float Bullet(const b2Body& body) { return Flag(body.IsBullet()); }
float FixedRotation(const b2Body& body) { return Flag(body.IsFixedRotation()); }
float Active(const b2Body& body) { return Flag(body.IsEnabled()); }
float Mass(const b2Body& body) { return body.GetMass(); }
// Rotational inertia about the body's origin rather than its centre of mass
// (the library's own inertia already is about the origin).
float Inertia(const b2Body& body) { return body.GetInertia(); }
float Dynamic(const b2Body& body) { return Flag(body.GetType() == b2_dynamicBody); }
float Kinematic(const b2Body& body) { return Flag(body.GetType() == b2_kinematicBody); }
float Sleeping(const b2Body& body) { return Flag(!body.IsAwake()); }

// --- Reads in room units: body and world ------------------------------------------

struct ScaledRead {
  const b2Body& body;
  const CPhysicsObject& object;
  float scale;
};

template <float (*Read)(const ScaledRead&)>
bool GetScaledValue(CInstance* instance, int32_t, ScriptValue* result) {
  const b2Body* body = BodyOf(instance);
  const CPhysicsWorld* world = CurrentWorld();
  if (body == nullptr || world == nullptr) return AnswerUndefined(result);
  return BuiltinAnswerNumber(result, Read({*body, *instance->physicsBody, world->scale}));
}

float PositionX(const ScaledRead& r) { return r.body.GetPosition().x / r.scale; }
float PositionY(const ScaledRead& r) { return r.body.GetPosition().y / r.scale; }
float VelocityX(const ScaledRead& r) { return r.body.GetLinearVelocity().x / r.scale; }
float VelocityY(const ScaledRead& r) { return r.body.GetLinearVelocity().y / r.scale; }
float SpeedX(const ScaledRead& r) { return r.body.GetLinearVelocity().x / r.scale / StepsPerSecond(); }
float SpeedY(const ScaledRead& r) { return r.body.GetLinearVelocity().y / r.scale / StepsPerSecond(); }
float CentreX(const ScaledRead& r) { return r.body.GetWorldCenter().x / r.scale; }
float CentreY(const ScaledRead& r) { return r.body.GetWorldCenter().y / r.scale; }
float Speed(const ScaledRead& r) {
  const float a = SpeedX(r), b = SpeedY(r);
  return std::sqrt(a * a + b * b);
}
float PreviousX(const ScaledRead& r) { return r.object.previousX / r.scale; }
float PreviousY(const ScaledRead& r) { return r.object.previousY / r.scale; }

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
  Write(*object, v, world != nullptr ? world->scale : 1.0f);
  return true;
}

void WriteRotation(CPhysicsObject& object, float v, float) { CPhysicsObject_SetRotation(&object, v); }
void WritePositionX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetPosition(&object, v * s, object.body->GetPosition().y);
}
void WritePositionY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetPosition(&object, object.body->GetPosition().x, v * s);
}
void WriteAngularVelocity(CPhysicsObject& object, float v, float) { CPhysicsObject_SetAngularVelocity(&object, v); }
void WriteVelocityX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, v * s, object.body->GetLinearVelocity().y);
}
void WriteVelocityY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, object.body->GetLinearVelocity().x, v * s);
}
void WriteSpeedX(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, v * s * StepsPerSecond(), object.body->GetLinearVelocity().y);
}
void WriteSpeedY(CPhysicsObject& object, float v, float s) {
  CPhysicsObject_SetLinearVelocity(&object, object.body->GetLinearVelocity().x, v * s * StepsPerSecond());
}
void WriteAngularDamping(CPhysicsObject& object, float v, float) { object.body->SetAngularDamping(v); }
void WriteLinearDamping(CPhysicsObject& object, float v, float) { object.body->SetLinearDamping(v); }
// Only the flag changes; the body is not woken.
void WriteBullet(CPhysicsObject& object, float v, float) { object.body->SetBullet(v > 0.5f); }
void WriteFixedRotation(CPhysicsObject& object, float v, float) { object.body->SetFixedRotation(v > 0.5f); }
void WriteActive(CPhysicsObject& object, float v, float) { object.body->SetEnabled(v > 0.5f); }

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
