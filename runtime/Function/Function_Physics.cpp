// The physics built-ins of the world, fixture definitions, binding and
// bodies, and the registration of the whole physics family.
#include "runtime/Function/Function_Physics.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsDebugRender.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr char kNoRoom[] = "No room is available to create a physics world for";
constexpr char kNoFixture[] = "The physics fixture does not exist";
constexpr char kNoBody[] = "The instance does not have an associated physics representation";
constexpr char kBindNoWorld[] = "Cannot bind a fixture if no physics world exists for the current room";
constexpr char kBadPoint[] =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";

#define PHYSICS_BUILTIN(name) void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args)

void Answer(ScriptValue& result, double value) { result = MakeRealValue(value); }

// The running room's world for the world settings: a room, then a world.
CPhysicsWorld* WorldOfRunningRoom() {
  CRoom* room = CurrentRoom();
  if (room == nullptr) {
    ReportPhysicsError(kNoRoom);
    return nullptr;
  }
  return RequirePhysicsWorld();
}

CPhysicsFixture* RequireFixture(ScriptValue* args) {
  CPhysicsFixture* fixture = FindPhysicsFixture(KVGI32(args, 0));
  if (fixture == nullptr) ReportPhysicsError(kNoFixture);
  return fixture;
}

CPhysicsObject* RequireBody(CInstance* self) {
  CPhysicsObject* object = self != nullptr ? self->physicsBody : nullptr;
  if (object == nullptr) ReportPhysicsError(kNoBody);
  return object;
}

// Visits the live instances a target selects.
template <class Visit>
void ForEachSelected(int32_t target, CInstance* self, CInstance* other, Visit visit) {
  InstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) visit(instance);
  }
}

// --- World --------------------------------------------------------------------------------

PHYSICS_BUILTIN(F_PhysicsWorldCreate) {
  (void)result, (void)self, (void)other;
  CRoom* room = CurrentRoom();
  if (room == nullptr) {
    ReportPhysicsError(kNoRoom);
    return;
  }
  const float scale = KVGF(args, 0);
  const int32_t updateSpeed = PhysicsFrameRate();
  if (room->physicsWorld != nullptr) {
    room->physicsWorld->scale = scale;
    room->physicsWorld->updateSpeed = updateSpeed;
    return;
  }
  room->physicsWorld = CPhysicsWorld_Construct(scale, updateSpeed);
}

PHYSICS_BUILTIN(F_PhysicsWorldGravity) {
  (void)result, (void)self, (void)other;
  if (CPhysicsWorld* world = WorldOfRunningRoom()) CPhysicsWorld_SetGravity(world, KVGF(args, 0), KVGF(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateSpeed) {
  (void)result, (void)self, (void)other;
  if (CPhysicsWorld* world = WorldOfRunningRoom()) world->updateSpeed = KVGI32(args, 0);
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateIterations) {
  (void)result, (void)self, (void)other;
  if (CPhysicsWorld* world = WorldOfRunningRoom()) world->iterations = KVGI32(args, 0);
}

PHYSICS_BUILTIN(F_PhysicsPauseEnable) {
  (void)result, (void)self, (void)other;
  CPhysicsWorld* world =
      RequirePhysicsWorld("physics_pause_enable() The current room does not have a physics world representation");
  if (world != nullptr) world->paused = KVGB(args, 0);
}

PHYSICS_BUILTIN(F_PhysicsWorldDrawDebug) {
  (void)result, (void)self, (void)other;
  if (CPhysicsWorld* world = RequirePhysicsWorld()) CPhysicsWorld_DrawDebug(world, KVGU32(args, 0));
}

// --- Fixture definitions ---------------------------------------------------------------------

PHYSICS_BUILTIN(F_PhysicsFixtureCreate) {
  (void)self, (void)other, (void)args;
  Answer(result, CreatePhysicsFixture()->id);
}

PHYSICS_BUILTIN(F_PhysicsFixtureDelete) {
  (void)result, (void)self, (void)other;
  DeletePhysicsFixture(KVGI32(args, 0));
}

// The fixture setters without conversions share one shape.
using FixtureSetter = void (*)(CPhysicsFixture& fixture, ScriptValue* args);

template <FixtureSetter Set>
PHYSICS_BUILTIN(F_PhysicsFixtureSet) {
  (void)result, (void)self, (void)other;
  if (CPhysicsFixture* fixture = RequireFixture(args)) Set(*fixture, args);
}

void SetKinematic(CPhysicsFixture& f, ScriptValue*) { f.kinematic = true; }
void SetAwake(CPhysicsFixture& f, ScriptValue* args) { f.awake = KVGB(args, 1); }
void SetDensity(CPhysicsFixture& f, ScriptValue* args) { f.density = KVGF(args, 1); }
void SetRestitution(CPhysicsFixture& f, ScriptValue* args) { f.restitution = KVGF(args, 1); }
void SetFriction(CPhysicsFixture& f, ScriptValue* args) {
  const float friction = KVGF(args, 1);
  f.friction = friction < 0.0f ? 0.0f : friction;
}
void SetCollisionGroup(CPhysicsFixture& f, ScriptValue* args) { f.groupIndex = int16_t(KVGI32(args, 1)); }
void SetSensor(CPhysicsFixture& f, ScriptValue* args) { f.sensor = KVGB(args, 1); }
void SetLinearDamping(CPhysicsFixture& f, ScriptValue* args) { f.linearDamping = KVGF(args, 1); }
void SetAngularDamping(CPhysicsFixture& f, ScriptValue* args) { f.angularDamping = KVGF(args, 1); }
void SetPolygon(CPhysicsFixture& f, ScriptValue*) { CPhysicsFixture_SetPolygonShape(&f); }
void SetChain(CPhysicsFixture& f, ScriptValue* args) { CPhysicsFixture_SetChainShape(&f, KVGB(args, 1)); }

// The setters whose lengths go to metres need the world as well.
using ScaledFixtureSetter = void (*)(CPhysicsFixture& fixture, ScriptValue* args, float scale);

template <ScaledFixtureSetter Set>
PHYSICS_BUILTIN(F_PhysicsFixtureSetScaled) {
  (void)result, (void)self, (void)other;
  CPhysicsFixture* fixture = RequireFixture(args);
  if (fixture == nullptr) return;
  if (CPhysicsWorld* world = RequirePhysicsWorld()) Set(*fixture, args, world->scale);
}

void SetCircle(CPhysicsFixture& f, ScriptValue* args, float s) { CPhysicsFixture_SetCircleShape(&f, KVGF(args, 1) * s); }
void SetBox(CPhysicsFixture& f, ScriptValue* args, float s) {
  CPhysicsFixture_SetBoxShape(&f, KVGF(args, 1) * s, KVGF(args, 2) * s);
}
void SetEdge(CPhysicsFixture& f, ScriptValue* args, float s) {
  CPhysicsFixture_SetEdgeShape(&f, KVGF(args, 1) * s, KVGF(args, 2) * s, KVGF(args, 3) * s, KVGF(args, 4) * s);
}
void AddPoint(CPhysicsFixture& f, ScriptValue* args, float s) {
  if (!CPhysicsFixture_AddPoint(&f, KVGF(args, 1) * s, KVGF(args, 2) * s)) ReportPhysicsError(kBadPoint);
}

// physics_fixture_bind(id, target) and physics_fixture_bind_ext(id, target,
// offset x, offset y): the last fixture index made, -1 when none.
void BindFixture(ScriptValue& result, CInstance* self, ScriptValue* args, float offsetX, float offsetY) {
  Answer(result, -1.0);
  CPhysicsFixture* fixture = RequireFixture(args);
  if (fixture == nullptr) return;
  CPhysicsWorld* world = RequirePhysicsWorld(kBindNoWorld);
  if (world == nullptr) return;
  int32_t last = -1;
  ForEachSelected(KVGI32(args, 1), self, self, [&](CInstance* instance) {
    last = CPhysicsWorld_CreateBody(world, fixture, instance, offsetX, offsetY);
  });
  Answer(result, last);
}

PHYSICS_BUILTIN(F_PhysicsFixtureBind) {
  (void)other;
  BindFixture(result, self, args, 0.0f, 0.0f);
}

PHYSICS_BUILTIN(F_PhysicsFixtureBindExt) {
  (void)other;
  BindFixture(result, self, args, KVGF(args, 2), KVGF(args, 3));
}

// --- Bodies --------------------------------------------------------------------------------

// Forces and impulses: a body, then the world for the point's scale.
using BodyVectorOperation = void (*)(CPhysicsObject* object, b2Vec2 point, b2Vec2 vector);

template <BodyVectorOperation Apply>
PHYSICS_BUILTIN(F_PhysicsApplyAtPoint) {
  (void)result, (void)other;
  CPhysicsObject* object = RequireBody(self);
  if (object == nullptr) return;
  CPhysicsWorld* world = RequirePhysicsWorld();
  if (world == nullptr) return;
  Apply(object, b2Vec2(KVGF(args, 0) * world->scale, KVGF(args, 1) * world->scale),
        b2Vec2(KVGF(args, 2), KVGF(args, 3)));
}

PHYSICS_BUILTIN(F_PhysicsApplyAngularImpulse) {
  (void)result, (void)other;
  CPhysicsObject* object = RequireBody(self);
  if (object != nullptr && RequirePhysicsWorld() != nullptr) CPhysicsObject_ApplyAngularImpulse(object, KVGF(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsApplyTorque) {
  (void)result, (void)other;
  if (CPhysicsObject* object = RequireBody(self)) CPhysicsObject_ApplyTorque(object, KVGF(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsMassProperties) {
  (void)result, (void)other;
  CPhysicsObject* object = RequireBody(self);
  if (object == nullptr) return;
  CPhysicsWorld* world = RequirePhysicsWorld();
  if (world == nullptr) return;
  CPhysicsObject_SetMassProperties(object, KVGF(args, 0), KVGF(args, 1) * world->scale, KVGF(args, 2) * world->scale,
                                   KVGF(args, 3));
}

PHYSICS_BUILTIN(F_PhysicsDrawDebug) {
  (void)result, (void)other, (void)args;
  if (RequirePhysicsWorld() == nullptr) return;
  if (self != nullptr && self->physicsBody != nullptr) CPhysicsObject_DebugDraw(self->physicsBody);
}

bool FixturesOverlap(const b2Body* body, const b2Transform& placed, const b2Body* otherBody) {
  for (const b2Fixture* own = body->GetFixtureList(); own != nullptr; own = own->GetNext()) {
    for (const b2Fixture* theirs = otherBody->GetFixtureList(); theirs != nullptr; theirs = theirs->GetNext()) {
      if (b2TestOverlap(own->GetShape(), 0, theirs->GetShape(), 0, placed, otherBody->GetTransform())) return true;
    }
  }
  return false;
}

PHYSICS_BUILTIN(F_PhysicsTestOverlap) {
  CPhysicsObject* object = RequireBody(self);
  if (object == nullptr) return;
  CPhysicsWorld* world = RequirePhysicsWorld();
  if (world == nullptr) return;
  const b2Transform placed(b2Vec2(KVGF(args, 0) * world->scale, KVGF(args, 1) * world->scale),
                           b2Rot(KVGF(args, 2) * kPi / 180.0f));
  int32_t target = KVGI32(args, 3);
  if (target == SELECT_SELF) target = self->id;
  bool overlap = false;
  ForEachSelected(target, self, other, [&](CInstance* instance) {
    if (!overlap && instance->physicsBody != nullptr) {
      overlap = FixturesOverlap(object->body, placed, instance->physicsBody->body);
    }
  });
  Answer(result, overlap ? 1.0 : 0.0);
}

PHYSICS_BUILTIN(F_PhysicsRemoveFixture) {
  Answer(result, -1.0);
  if (RequirePhysicsWorld(kBindNoWorld) == nullptr) return;
  const int32_t index = KVGI32(args, 1);
  int32_t last = -1;
  ForEachSelected(KVGI32(args, 0), self, other, [&](CInstance* instance) {
    if (instance->physicsBody != nullptr) last = CPhysicsObject_RemoveFixture(instance->physicsBody, index) ? 1 : 0;
  });
  Answer(result, last);
}

template <PhysicsMaterial Which>
PHYSICS_BUILTIN(F_PhysicsGetMaterial) {
  (void)other;
  CPhysicsObject* object = RequireBody(self);
  Answer(result, object != nullptr ? CPhysicsObject_GetMaterial(object, KVGI32(args, 0), Which) : -1.0);
}

template <PhysicsMaterial Which>
PHYSICS_BUILTIN(F_PhysicsSetMaterial) {
  (void)other;
  CPhysicsObject* object = RequireBody(self);
  if (object == nullptr) return;
  CPhysicsObject_SetMaterial(object, KVGI32(args, 0), Which, KVGF(args, 1));
  Answer(result, 0.0);
}

#undef PHYSICS_BUILTIN

}  // namespace

void ReportPhysicsError(const char* text) { ReportRuntimeError(text, false); }

CPhysicsWorld* RequirePhysicsWorld(const char* message) {
  CPhysicsWorld* world = RunningPhysicsWorld();
  if (world == nullptr) ReportPhysicsError(message);
  return world;
}

void RegisterPhysicsFunctions() {
  AddBuiltinFunction("physics_world_create", F_PhysicsWorldCreate, 1, 0);
  AddBuiltinFunction("physics_world_gravity", F_PhysicsWorldGravity, 2, 0);
  AddBuiltinFunction("physics_world_update_speed", F_PhysicsWorldUpdateSpeed, 1, 0);
  AddBuiltinFunction("physics_world_update_iterations", F_PhysicsWorldUpdateIterations, 1, 0);
  AddBuiltinFunction("physics_world_draw_debug", F_PhysicsWorldDrawDebug, 1, 0);
  AddBuiltinFunction("physics_pause_enable", F_PhysicsPauseEnable, 1, 0);

  AddBuiltinFunction("physics_fixture_create", F_PhysicsFixtureCreate, 0, 0);
  AddBuiltinFunction("physics_fixture_set_kinematic", F_PhysicsFixtureSet<SetKinematic>, 1, 0);
  AddBuiltinFunction("physics_fixture_set_awake", F_PhysicsFixtureSet<SetAwake>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_density", F_PhysicsFixtureSet<SetDensity>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_restitution", F_PhysicsFixtureSet<SetRestitution>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_friction", F_PhysicsFixtureSet<SetFriction>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_collision_group", F_PhysicsFixtureSet<SetCollisionGroup>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_sensor", F_PhysicsFixtureSet<SetSensor>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_linear_damping", F_PhysicsFixtureSet<SetLinearDamping>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_angular_damping", F_PhysicsFixtureSet<SetAngularDamping>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_circle_shape", F_PhysicsFixtureSetScaled<SetCircle>, 2, 0);
  AddBuiltinFunction("physics_fixture_set_box_shape", F_PhysicsFixtureSetScaled<SetBox>, 3, 0);
  AddBuiltinFunction("physics_fixture_set_edge_shape", F_PhysicsFixtureSetScaled<SetEdge>, 5, 0);
  AddBuiltinFunction("physics_fixture_set_polygon_shape", F_PhysicsFixtureSet<SetPolygon>, 1, 0);
  AddBuiltinFunction("physics_fixture_set_chain_shape", F_PhysicsFixtureSet<SetChain>, 2, 0);
  AddBuiltinFunction("physics_fixture_add_point", F_PhysicsFixtureSetScaled<AddPoint>, 3, 0);
  AddBuiltinFunction("physics_fixture_bind", F_PhysicsFixtureBind, 2, 0);
  AddBuiltinFunction("physics_fixture_bind_ext", F_PhysicsFixtureBindExt, 4, 0);
  AddBuiltinFunction("physics_fixture_delete", F_PhysicsFixtureDelete, 1, 0);

  AddBuiltinFunction("physics_apply_force", F_PhysicsApplyAtPoint<CPhysicsObject_ApplyForce>, 4, 0);
  AddBuiltinFunction("physics_apply_impulse", F_PhysicsApplyAtPoint<CPhysicsObject_ApplyImpulse>, 4, 0);
  AddBuiltinFunction("physics_apply_angular_impulse", F_PhysicsApplyAngularImpulse, 1, 0);
  AddBuiltinFunction("physics_apply_local_force", F_PhysicsApplyAtPoint<CPhysicsObject_ApplyLocalForce>, 4, 0);
  AddBuiltinFunction("physics_apply_local_impulse", F_PhysicsApplyAtPoint<CPhysicsObject_ApplyLocalImpulse>, 4, 0);
  AddBuiltinFunction("physics_apply_torque", F_PhysicsApplyTorque, 1, 0);
  AddBuiltinFunction("physics_mass_properties", F_PhysicsMassProperties, 4, 0);
  AddBuiltinFunction("physics_draw_debug", F_PhysicsDrawDebug, 0, 0);
  AddBuiltinFunction("physics_test_overlap", F_PhysicsTestOverlap, 4, 0);
  AddBuiltinFunction("physics_remove_fixture", F_PhysicsRemoveFixture, 2, 0);
  AddBuiltinFunction("physics_get_friction", F_PhysicsGetMaterial<PHYSICS_FRICTION>, 1, 0);
  AddBuiltinFunction("physics_get_density", F_PhysicsGetMaterial<PHYSICS_DENSITY>, 1, 0);
  AddBuiltinFunction("physics_get_restitution", F_PhysicsGetMaterial<PHYSICS_RESTITUTION>, 1, 0);
  AddBuiltinFunction("physics_set_friction", F_PhysicsSetMaterial<PHYSICS_FRICTION>, 2, 0);
  AddBuiltinFunction("physics_set_density", F_PhysicsSetMaterial<PHYSICS_DENSITY>, 2, 0);
  AddBuiltinFunction("physics_set_restitution", F_PhysicsSetMaterial<PHYSICS_RESTITUTION>, 2, 0);

  RegisterPhysicsJointFunctions();
  RegisterPhysicsParticleFunctions();
}
