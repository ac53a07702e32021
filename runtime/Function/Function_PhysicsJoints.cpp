// The joint built-ins: one creator per joint kind, motors, joint values and
// deletion.
#include <cmath>
#include <cstdio>
#include <utility>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Physics.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsJoint.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr char kNoJoint[] = "A joint does not exist";

#define PHYSICS_BUILTIN(name) void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args)

void Answer(ScriptValue& result, double value) { result = MakeRealValue(value); }

// -1 self, -2 other, an instance id, or the first instance of an object.
CInstance* ResolveInstance(int32_t selector, CInstance* self, CInstance* other) {
  InstanceIterator it;
  it.Init(selector, self, other, false);
  return it.Current();
}

// The world and the two bodies of a creator's first two arguments, after
// the reports of the checks in their order; false after a report.
struct JointBodies {
  CPhysicsWorld* world;
  b2Body* a;
  b2Body* b;
};

bool ResolveJointBodies(const char* missingBody, CInstance* self, CInstance* other, ScriptValue* args,
                        JointBodies* out) {
  CInstance* instances[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    const int32_t selector = KVGI32(args, i);
    instances[i] = ResolveInstance(selector, self, other);
    if (instances[i] == nullptr) {
      char text[256];
      std::snprintf(text, sizeof(text), "Unable to find instance: %d", selector);
      ReportPhysicsError(text);
      return false;
    }
  }
  CPhysicsWorld* world = RunningPhysicsWorld();
  if (instances[0]->physicsBody == nullptr || instances[1]->physicsBody == nullptr) {
    ReportPhysicsError(world != nullptr ? missingBody : kPhysicsNoWorld);
    return false;
  }
  if (RequirePhysicsWorld() == nullptr) return false;
  // The library stops (by assertion) on a joint of a body with itself.
  if (instances[0]->physicsBody == instances[1]->physicsBody) {
    ReportPhysicsError("A physics joint needs two different instances");
    return false;
  }
  *out = JointBodies{world, instances[0]->physicsBody->body, instances[1]->physicsBody->body};
  out->a->SetAwake(true);
  out->b->SetAwake(true);
  return true;
}

// The library stops (by assertion) on joint limits out of order: a limit
// that is not a number counts as 0, and limits given upside down are put in
// order.
void OrderLimits(float& lower, float& upper) {
  if (std::isnan(lower)) lower = 0.0f;
  if (std::isnan(upper)) upper = 0.0f;
  if (lower > upper) std::swap(lower, upper);
}

b2Vec2 ScaledPoint(ScriptValue* args, int i, float scale) {
  return b2Vec2(KVGF(args, i) * scale, KVGF(args, i + 1) * scale);
}

// Every creator answers -1 until its joint is made.
#define JOINT_CREATOR(name, missingBody)                       \
  PHYSICS_BUILTIN(name) {                                      \
    Answer(result, -1.0);                                      \
    JointBodies bodies;                                        \
    if (!ResolveJointBodies(missingBody, self, other, args, &bodies)) return; \
    const float scale = bodies.world->scale;                   \
    (void)scale;                                               \
    Answer(result, Make##name(bodies, args, scale)->id);       \
  }

PhysicsJointRecord* MakeDistance(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2DistanceJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale), ScaledPoint(args, 4, scale));
  def.collideConnected = KVGB(args, 6);
  def.minLength = def.maxLength = def.length;
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_DISTANCE);
}

PhysicsJointRecord* MakeRope(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2DistanceJointDef def;
  def.bodyA = bodies.a;
  def.bodyB = bodies.b;
  def.localAnchorA = bodies.a->GetLocalPoint(ScaledPoint(args, 2, scale));
  def.localAnchorB = bodies.b->GetLocalPoint(ScaledPoint(args, 4, scale));
  def.maxLength = def.length = KVGF(args, 6) * scale;
  def.minLength = 0.0f;
  def.collideConnected = KVGB(args, 7);
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_ROPE);
}

PhysicsJointRecord* MakeRevolute(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2RevoluteJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale));
  def.lowerAngle = KVGF(args, 4) * kPi / 180.0f;
  def.upperAngle = KVGF(args, 5) * kPi / 180.0f;
  OrderLimits(def.lowerAngle, def.upperAngle);
  def.enableLimit = KVGB(args, 6);
  def.maxMotorTorque = KVGF(args, 7);
  def.motorSpeed = KVGF(args, 8);
  def.enableMotor = KVGB(args, 9);
  def.collideConnected = KVGB(args, 10);
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_REVOLUTE);
}

PhysicsJointRecord* MakePrismatic(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2PrismaticJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale), b2Vec2(KVGF(args, 4), KVGF(args, 5)));
  def.lowerTranslation = KVGF(args, 6) * scale;
  def.upperTranslation = KVGF(args, 7) * scale;
  OrderLimits(def.lowerTranslation, def.upperTranslation);
  def.enableLimit = KVGB(args, 8);
  def.maxMotorForce = KVGF(args, 9);
  def.motorSpeed = KVGF(args, 10);
  def.enableMotor = KVGB(args, 11);
  def.collideConnected = KVGB(args, 12);
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_PRISMATIC);
}

PhysicsJointRecord* MakePulley(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2PulleyJointDef def;
  const b2Vec2 anchorA = bodies.a->GetWorldPoint(b2Vec2(KVGF(args, 6), KVGF(args, 7)));
  const b2Vec2 anchorB = bodies.b->GetWorldPoint(b2Vec2(KVGF(args, 8), KVGF(args, 9)));
  float ratio = KVGF(args, 10);
  // The library stops (by assertion) on a ratio of 0.
  if (!(ratio > b2_epsilon || ratio < -b2_epsilon)) ratio = 1.0f;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale), ScaledPoint(args, 4, scale), anchorA, anchorB,
                 ratio);
  def.collideConnected = KVGB(args, 11);
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_PULLEY);
}

PhysicsJointRecord* MakeWheel(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2WheelJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale), b2Vec2(KVGF(args, 4), KVGF(args, 5)));
  def.enableMotor = KVGB(args, 6);
  def.maxMotorTorque = KVGF(args, 7);
  def.motorSpeed = KVGF(args, 8);
  def.collideConnected = KVGB(args, 11);
  PhysicsJointRecord* record = CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_WHEEL);
  record->frequency = KVGF(args, 9);
  record->dampingRatio = KVGF(args, 10);
  PhysicsJoint_ApplySpring(record);
  return record;
}

PhysicsJointRecord* MakeWeld(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2WeldJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale));
  def.referenceAngle = KVGF(args, 4) * -kPi / 180.0f;
  def.collideConnected = KVGB(args, 7);
  PhysicsJointRecord* record = CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_WELD);
  record->frequency = KVGF(args, 5);
  record->dampingRatio = KVGF(args, 6);
  PhysicsJoint_ApplySpring(record);
  return record;
}

PhysicsJointRecord* MakeFriction(const JointBodies& bodies, ScriptValue* args, float scale) {
  b2FrictionJointDef def;
  def.Initialize(bodies.a, bodies.b, ScaledPoint(args, 2, scale));
  def.maxForce = KVGF(args, 4);
  def.maxTorque = KVGF(args, 5);
  def.collideConnected = KVGB(args, 6);
  return CPhysicsWorld_AddJoint(bodies.world, def, PHYSICS_JOINT_FRICTION);
}

JOINT_CREATOR(Distance, "physics_joint_distance_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Rope, "physics_rope_distance_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Revolute, "physics_joint_revolute_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Prismatic,
              "physics_joint_prismatic_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Pulley, "physics_joint_pulley_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Wheel, "physics_joint_wheel_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Weld, "physics_joint_weld_create: An instance does not have an associated physics representation")
JOINT_CREATOR(Friction, "physics_joint_friction_create: An instance does not have an associated physics representation")

bool GearsWith(const PhysicsJointRecord* record) {
  return record->kind == PHYSICS_JOINT_REVOLUTE || record->kind == PHYSICS_JOINT_PRISMATIC;
}

PHYSICS_BUILTIN(F_PhysicsJointGearCreate) {
  Answer(result, -1.0);
  CInstance* a = ResolveInstance(KVGI32(args, 0), self, other);
  CInstance* b = ResolveInstance(KVGI32(args, 1), self, other);
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 ? a : b) != nullptr) continue;
    char text[256];
    std::snprintf(text, sizeof(text), "Unable to find instance: %d", KVGI32(args, i));
    ReportPhysicsError(text);
    return;
  }
  CPhysicsWorld* world = RunningPhysicsWorld();
  if (a->physicsBody == nullptr || b->physicsBody == nullptr) {
    ReportPhysicsError(world != nullptr
                           ? "physics_joint_gear_create: An instance does not have an associated physics representation"
                           : kPhysicsNoWorld);
    return;
  }
  PhysicsJointRecord* first = FindPhysicsJoint(KVGI32(args, 2));
  PhysicsJointRecord* second = FindPhysicsJoint(KVGI32(args, 3));
  if (first == nullptr || second == nullptr) {
    ReportPhysicsError(kNoJoint);
    return;
  }
  if (RequirePhysicsWorld() == nullptr) return;
  if (!GearsWith(first) || !GearsWith(second) || a->physicsBody == b->physicsBody) return;
  a->physicsBody->body->SetAwake(true);
  b->physicsBody->body->SetAwake(true);
  b2GearJointDef def;
  def.bodyA = a->physicsBody->body;
  def.bodyB = b->physicsBody->body;
  def.joint1 = first->joint;
  def.joint2 = second->joint;
  def.ratio = KVGF(args, 4);
  Answer(result, CPhysicsWorld_AddJoint(world, def, PHYSICS_JOINT_GEAR)->id);
}

PhysicsJointRecord* RequireJoint(ScriptValue* args) {
  PhysicsJointRecord* record = FindPhysicsJoint(KVGI32(args, 0));
  if (record == nullptr) ReportPhysicsError(kNoJoint);
  return record;
}

PHYSICS_BUILTIN(F_PhysicsJointEnableMotor) {
  (void)result, (void)self, (void)other;
  if (PhysicsJointRecord* record = RequireJoint(args)) PhysicsJoint_EnableMotor(record, KVGB(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsJointGetValue) {
  (void)self, (void)other;
  PhysicsJointRecord* record = RequireJoint(args);
  Answer(result, record != nullptr ? PhysicsJoint_GetValue(record, KVGI32(args, 1)) : 0.0);
}

PHYSICS_BUILTIN(F_PhysicsJointSetValue) {
  (void)result, (void)self, (void)other;
  if (PhysicsJointRecord* record = RequireJoint(args)) PhysicsJoint_SetValue(record, KVGI32(args, 1), KVGF(args, 2));
}

PHYSICS_BUILTIN(F_PhysicsJointDelete) {
  (void)result, (void)self, (void)other;
  if (RequirePhysicsWorld() != nullptr) CPhysicsWorld_DeleteJoint(KVGI32(args, 0));
}

#undef JOINT_CREATOR
#undef PHYSICS_BUILTIN

}  // namespace

void RegisterPhysicsJointFunctions() {
  AddBuiltinFunction("physics_joint_distance_create", Distance, 7, 0);
  AddBuiltinFunction("physics_joint_rope_create", Rope, 8, 0);
  AddBuiltinFunction("physics_joint_revolute_create", Revolute, 11, 0);
  AddBuiltinFunction("physics_joint_prismatic_create", Prismatic, 13, 0);
  AddBuiltinFunction("physics_joint_pulley_create", Pulley, 12, 0);
  AddBuiltinFunction("physics_joint_wheel_create", Wheel, 12, 0);
  AddBuiltinFunction("physics_joint_gear_create", F_PhysicsJointGearCreate, 5, 0);
  AddBuiltinFunction("physics_joint_weld_create", Weld, 8, 0);
  AddBuiltinFunction("physics_joint_friction_create", Friction, 7, 0);
  AddBuiltinFunction("physics_joint_enable_motor", F_PhysicsJointEnableMotor, 2, 0);
  AddBuiltinFunction("physics_joint_get_value", F_PhysicsJointGetValue, 2, 0);
  AddBuiltinFunction("physics_joint_set_value", F_PhysicsJointSetValue, 3, 0);
  AddBuiltinFunction("physics_joint_delete", F_PhysicsJointDelete, 1, 0);
}
