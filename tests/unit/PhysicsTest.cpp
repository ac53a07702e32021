// The physics world of a room stepped headless: bodies bound through the
// built-ins fall, rest and collide, instances follow their bodies, joints
// hold, and the built-ins report bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "runtime/Function/Function_Physics.h"
#include "runtime/Object/Instance.h"
#include "runtime/Path/Path.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsJoint.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/ConsoleCaptureSupport.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/RunTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

using eventtest::AddHandler;
using eventtest::Log;

// Objects: a box with a collision event against the floor, the floor, a
// ghost named in no collision event, a child of the box named in as many
// pairs as the box, and a sensor object with an event against the box.
constexpr int32_t kBox = 0;
constexpr int32_t kFloor = 1;
constexpr int32_t kGhost = 2;
constexpr int32_t kChild = 3;
constexpr int32_t kSensor = 4;
constexpr float kScale = 0.1f;

class PhysicsTest : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    NewDataFormat = false;
    room_.speed = 60;
    SetCurrentRoom(&room_);
    for (auto [index, name] : {std::pair{kBox, "obj_box"}, {kFloor, "obj_floor"}, {kGhost, "obj_ghost"},
                               {kChild, "obj_child"}, {kSensor, "obj_sensor"}}) {
      MakeObject(index, name).physics.usesPhysics = true;
    }
    SetObjectParent(FindObjectByIndex(kChild), kBox);
    AddHandler(*FindObjectByIndex(kBox), ev_collision, kFloor, 0);
    AddHandler(*FindObjectByIndex(kSensor), ev_collision, kBox, 1);
    AddHandler(*FindObjectByIndex(kChild), ev_collision, kFloor, 2);
    AddHandler(*FindObjectByIndex(kChild), ev_collision, kSensor, 3);
    AddHandler(*FindObjectByIndex(kFloor), ev_collision, kBox, 4);
    if (FindBuiltinVariable("phy_collision_points") < 0) InitBuiltinVariables();
    BuildObjectEventLists();
    if (int index = -1; !FindFunctionIndex("physics_world_create", &index)) RegisterPhysicsFunctions();
    room_.physicsWorld = CPhysicsWorld_Construct(kScale, 60);
    world_ = room_.physicsWorld;
  }

  void TearDown() override {
    room_.Clear();
    SetCurrentRoom(nullptr);
    FreeObjectEventLists();
    ObjectFixture::TearDown();
  }

  // An instance of `object` with a box fixture of half extents (room units).
  CInstance* Box(int32_t object, float x, float y, float halfWidth, float halfHeight, float density,
                 bool sensor = false) {
    CInstance* instance = room_.CreateInstance(x, y, object);
    const int32_t fixture = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
    CallBuiltin("physics_fixture_set_box_shape", {fixture, halfWidth, halfHeight});
    CallBuiltin("physics_fixture_set_density", {fixture, density});
    CallBuiltin("physics_fixture_set_sensor", {fixture, sensor ? 1 : 0});
    EXPECT_EQ(CallBuiltinAs(instance, instance, "physics_fixture_bind", {fixture, -1}).Real(), 0.0);
    CallBuiltin("physics_fixture_delete", {fixture});
    return instance;
  }

  CInstance* Floor() { return Box(kFloor, 320, 400, 320, 10, 0); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) CPhysicsWorld_Update(world_, PhysicsFrameRate(), false);
  }

  // The message of the last non-fatal report ("" when none since the last
  // reset).
  static std::string LastReport() {
    std::string text = GetLastErrorText();
    const size_t gap = text.find("\n\n\n");
    if (gap != std::string::npos) text = text.substr(gap + 3);
    return text.substr(0, text.find('\n'));
  }

  static double ReadVariable(CInstance* instance, const char* name) {
    ScriptValue result;
    GetVariableBySlot(instance, FindBuiltinVariable(name), ARRAY_INDEX_NONE, &result);
    return result.Kind() == KIND_REAL ? result.real : NAN;
  }
  static void WriteVariable(CInstance* instance, const char* name, double number) {
    ScriptValue value = MakeRealValue(number);
    SetVariableBySlot(instance, FindBuiltinVariable(name), ARRAY_INDEX_NONE, &value);
  }

  CRoom room_;
  CPhysicsWorld* world_ = nullptr;
};

// ---------------------------------------------------------------------------
// World and stepping

TEST_F(PhysicsTest, BoxDroppedOnAFloorComesToRestOnItsTop) {
  Floor();
  CInstance* box = Box(kBox, 320, 100, 16, 16, 1);
  Frames(240);
  // The floor's top is at 390; the box's half height is 16. The library
  // keeps polygons a skin (0.01 m, 0.1 room units) apart.
  EXPECT_NEAR(box->y, 374.0f, 0.25f);
  EXPECT_NEAR(box->x, 320.0f, 0.01f);
  EXPECT_NEAR(box->imageAngle, 0.0f, 0.01f);
  EXPECT_TRUE(!box->physicsBody->body->IsAwake() || box->physicsBody->body->GetLinearVelocity().Length() < 0.01f);
}

TEST_F(PhysicsTest, OneFrameSimulatesOneFrameTimeInSubSteps) {
  struct Case {
    int32_t updateSpeed, frameRate;
    float seconds;
  };
  for (const Case& c : {Case{60, 60, 1.0f / 60}, Case{60, 30, 2.0f / 60}, Case{60, 50, 1.2f / 60},
                        Case{30, 60, 1.0f / 60}}) {
    CInstance* box = Box(kGhost, 100, 100, 4, 4, 1);
    world_->updateSpeed = c.updateSpeed;
    CPhysicsWorld_Update(world_, c.frameRate, false);
    // Falling from rest under gravity 10: the velocity tells the time.
    EXPECT_NEAR(box->physicsBody->body->GetLinearVelocity().y, 10.0f * c.seconds, 1e-4f)
        << c.updateSpeed << " at " << c.frameRate;
    DestroyInstance(box, &room_.activeInstances);
  }
  CInstance* box = Box(kGhost, 100, 100, 4, 4, 1);
  CPhysicsWorld_Update(world_, 0, false);
  world_->paused = true;
  CPhysicsWorld_Update(world_, 60, false);
  EXPECT_EQ(box->physicsBody->body->GetLinearVelocity().y, 0.0f);  // no rate, paused: nothing moves
}

// Paths go on while the world is paused: the bodies of path followers move
// with them unless dynamic; no previous positions are kept and nothing steps.
TEST_F(PhysicsTest, PausedWorldStillMovesPathFollowersAndTheirNonDynamicBodies) {
  CPath* path = GetPath(Path_Add());
  path->SetClosed(false);
  path->AddPoint(0.0f, 0.0f, 100.0f);
  path->AddPoint(100.0f, 0.0f, 100.0f);
  CInstance* kinematic = Box(kFloor, 0, 0, 4, 4, 0);
  kinematic->physicsBody->body->SetType(b2_kinematicBody);
  CInstance* dynamic = Box(kGhost, 0, 50, 4, 4, 1);
  kinematic->StartPath(0, 10.0f, 1.0f, 0.0f, true, 0);
  dynamic->StartPath(0, 10.0f, 1.0f, 0.0f, true, 0);
  const float dynamicStartX = dynamic->physicsBody->body->GetPosition().x;
  world_->paused = true;
  CPhysicsWorld_Update(world_, 60, true);
  EXPECT_FLOAT_EQ(kinematic->x, 10.0f);
  EXPECT_FLOAT_EQ(kinematic->physicsBody->body->GetPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(dynamic->x, 10.0f);
  EXPECT_EQ(dynamic->physicsBody->body->GetPosition().x, dynamicStartX);
  EXPECT_EQ(dynamic->physicsBody->body->GetLinearVelocity().y, 0.0f);
  EXPECT_EQ(kinematic->physicsBody->previousX, 0.0f);
  Path_FreeAll();
}

TEST_F(PhysicsTest, GravityChangeWakesSleepingDynamicBodiesUnlessZero) {
  CInstance* box = Box(kGhost, 100, 100, 4, 4, 1);
  b2Body* body = box->physicsBody->body;
  body->SetAwake(false);
  CPhysicsWorld_SetGravity(world_, 0.0f, 0.0f);
  EXPECT_FALSE(body->IsAwake());
  CPhysicsWorld_SetGravity(world_, 0.0f, 5.0f);
  EXPECT_TRUE(body->IsAwake());
}

TEST_F(PhysicsTest, RoomCopyTakesTheDefinitionsSettingsButNoBodies) {
  Box(kGhost, 100, 100, 4, 4, 1);
  world_->iterations = 4;
  CPhysicsWorld_SetGravity(world_, 0.0f, 9.0f);
  CPhysicsWorld* copy = CPhysicsWorld_ConstructFromRoom(world_);
  EXPECT_EQ(copy->iterations, 4);
  EXPECT_EQ(copy->updateSpeed, 60);
  EXPECT_EQ(copy->scale, kScale);
  EXPECT_EQ(copy->world->GetGravity().y, 9.0f);
  EXPECT_EQ(copy->world->GetBodyCount(), 0);
  CPhysicsWorld_Destroy(copy);
}

TEST_F(PhysicsTest, WorldCreateInARoomWithAWorldChangesOnlyScaleAndSpeed) {
  CInstance* box = Box(kGhost, 100, 100, 4, 4, 1);
  room_.speed = 30;
  CallBuiltin("physics_world_create", {0.5});
  EXPECT_EQ(room_.physicsWorld, world_);
  EXPECT_EQ(world_->scale, 0.5f);
  EXPECT_EQ(world_->updateSpeed, 30);
  EXPECT_NE(box->physicsBody, nullptr);
}

// ---------------------------------------------------------------------------
// Bodies of instances

TEST_F(PhysicsTest, InstanceFollowsItsBodyWithTheOffsetRotated) {
  CInstance* instance = room_.CreateInstance(100, 100, kGhost);
  const int32_t fixture = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
  CallBuiltin("physics_fixture_set_circle_shape", {fixture, 4});
  CallBuiltinAs(instance, instance, "physics_fixture_bind_ext", {fixture, -1, 16, 0});
  b2Body* body = instance->physicsBody->body;
  EXPECT_FLOAT_EQ(body->GetPosition().x, 8.4f);
  EXPECT_FLOAT_EQ(body->GetPosition().y, 10.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(instance->x, body->GetPosition().x / kScale + 16.0f);

  // A body turned by +90 degrees: the instance's angle is the negation, and
  // the offset turns with the body.
  body->SetType(b2_staticBody);
  body->SetTransform(b2Vec2(10.0f, 10.0f), 3.14159265f / 2.0f);
  Frames(1);
  EXPECT_NEAR(instance->imageAngle, -90.0f, 1e-3f);
  EXPECT_NEAR(instance->x, 100.0f, 1e-3f);
  EXPECT_NEAR(instance->y, 116.0f, 1e-3f);
  CallBuiltin("physics_fixture_delete", {fixture});
}

TEST_F(PhysicsTest, DestroyingAnInstanceRemovesItsBodyAndItsJoints) {
  CInstance* a = Box(kGhost, 100, 100, 4, 4, 1);
  CInstance* b = Box(kGhost, 200, 100, 4, 4, 1);
  const int32_t joint = int32_t(CallBuiltinAs(a, a, "physics_joint_distance_create",
                                              {a->id, b->id, 100, 100, 200, 100, 0})
                                    .Real());
  ASSERT_NE(FindPhysicsJoint(joint), nullptr);
  EXPECT_EQ(world_->world->GetBodyCount(), 2);
  DestroyInstance(b, &room_.activeInstances);
  EXPECT_EQ(world_->world->GetBodyCount(), 1);
  EXPECT_EQ(FindPhysicsJoint(joint), nullptr);
  CallBuiltin("physics_joint_get_value", {joint, 0});
  EXPECT_EQ(LastReport(), "A joint does not exist");

  // Marked destroyed before the motion phase: gone before the sub-steps.
  a->instanceFlags |= INSTANCE_DESTROYED;
  Frames(1);
  EXPECT_EQ(a->physicsBody, nullptr);
  EXPECT_EQ(world_->world->GetBodyCount(), 0);
}

TEST_F(PhysicsTest, BodyKindFollowsDensityAndKinematicFlag) {
  struct Case {
    float density;
    bool kinematic;
    b2BodyType kind;
  };
  for (const Case& c : {Case{0.0f, false, b2_staticBody}, Case{0.0f, true, b2_kinematicBody},
                        Case{0.5f, true, b2_dynamicBody}}) {
    CInstance* instance = room_.CreateInstance(50, 50, kGhost);
    const int32_t fixture = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
    CallBuiltin("physics_fixture_set_circle_shape", {fixture, 4});
    CallBuiltin("physics_fixture_set_density", {fixture, c.density});
    if (c.kinematic) CallBuiltin("physics_fixture_set_kinematic", {fixture});
    CallBuiltinAs(instance, instance, "physics_fixture_bind", {fixture, -1});
    EXPECT_EQ(instance->physicsBody->body->GetType(), c.kind) << c.density;
    // A second binding adds fixture 1 and leaves the kind alone.
    CallBuiltin("physics_fixture_set_density", {fixture, c.density > 0 ? 0.0 : 1.0});
    EXPECT_EQ(CallBuiltinAs(instance, instance, "physics_fixture_bind", {fixture, -1}).Real(), 1.0);
    EXPECT_EQ(instance->physicsBody->body->GetType(), c.kind);
    CallBuiltin("physics_fixture_delete", {fixture});
  }
}

TEST_F(PhysicsTest, MaterialByFixtureIndexAndRemovedFixturesReadZero) {
  CInstance* box = Box(kGhost, 100, 100, 4, 4, 1);
  EXPECT_FLOAT_EQ(float(CallBuiltinAs(box, box, "physics_get_friction", {0}).Real()), 0.2f);
  CallBuiltinAs(box, box, "physics_set_friction", {0, -3});
  EXPECT_EQ(CallBuiltinAs(box, box, "physics_get_friction", {0}).Real(), 0.0);
  CallBuiltinAs(box, box, "physics_set_density", {0, 4});
  EXPECT_NEAR(box->physicsBody->body->GetMass(), 4.0f * 0.8f * 0.8f, 1e-4f);
  EXPECT_EQ(CallBuiltinAs(box, box, "physics_remove_fixture", {-1, 0}).Real(), 1.0);
  EXPECT_EQ(CallBuiltinAs(box, box, "physics_remove_fixture", {-1, 0}).Real(), 0.0);
  EXPECT_EQ(CallBuiltinAs(box, box, "physics_get_friction", {0}).Real(), 0.0);
  CInstance* bare = room_.CreateInstance(0, 0, kGhost);
  EXPECT_EQ(CallBuiltinAs(bare, bare, "physics_get_density", {0}).Real(), -1.0);
}

TEST_F(PhysicsTest, LinearVelocityOnAStaticBodyMakesItKinematic) {
  CInstance* wall = Box(kFloor, 100, 100, 4, 4, 0);
  WriteVariable(wall, "phy_linear_velocity_x", 30.0);
  EXPECT_EQ(wall->physicsBody->body->GetType(), b2_kinematicBody);
  EXPECT_FLOAT_EQ(wall->physicsBody->body->GetLinearVelocity().x, 3.0f);
}

TEST_F(PhysicsTest, OverlapTestPlacesTheCallersFixtures) {
  CInstance* probe = Box(kGhost, 0, 0, 8, 8, 1);
  CInstance* wall = Box(kFloor, 100, 100, 8, 8, 0);
  (void)wall;
  EXPECT_EQ(CallBuiltinAs(probe, probe, "physics_test_overlap", {96, 96, 45, kFloor}).Real(), 1.0);
  EXPECT_EQ(CallBuiltinAs(probe, probe, "physics_test_overlap", {140, 100, 0, kFloor}).Real(), 0.0);
}

// ---------------------------------------------------------------------------
// Categories, contacts and collision events

TEST_F(PhysicsTest, ObjectInNoCollisionEventFallsThroughEverything) {
  Floor();
  CInstance* ghost = Box(kGhost, 320, 300, 8, 8, 1);
  EXPECT_EQ(ghost->physicsBody->categoryIndex, -1);
  Frames(120);
  EXPECT_GT(ghost->y, 420.0f);
}

TEST_F(PhysicsTest, CategoriesPairPartnersAndChildrenShareTheirParents) {
  CInstance* box = Box(kBox, 0, 0, 4, 4, 1);
  CInstance* floor = Box(kFloor, 0, 100, 4, 4, 0);
  const PhysicsCategory& boxEntry = world_->categories[box->physicsBody->categoryIndex];
  const PhysicsCategory& floorEntry = world_->categories[floor->physicsBody->categoryIndex];
  EXPECT_EQ(boxEntry.maskBits & floorEntry.categoryBits, floorEntry.categoryBits);
  EXPECT_EQ(floorEntry.maskBits & boxEntry.categoryBits, boxEntry.categoryBits);
  // The child is named in as many pairs as the box: it shares the box's entry.
  CInstance* child = Box(kChild, 50, 0, 4, 4, 1);
  EXPECT_EQ(child->physicsBody->categoryIndex, box->physicsBody->categoryIndex);
}

TEST_F(PhysicsTest, AChildWithOneMorePairGetsAnEntryOfItsOwn) {
  AddHandler(*FindObjectByIndex(kChild), ev_collision, kGhost, 5);
  BuildObjectEventLists();
  CInstance* box = Box(kBox, 0, 0, 4, 4, 1);
  CInstance* child = Box(kChild, 50, 0, 4, 4, 1);
  ASSERT_GE(child->physicsBody->categoryIndex, 0);
  EXPECT_NE(child->physicsBody->categoryIndex, box->physicsBody->categoryIndex);
  EXPECT_EQ(world_->categories[child->physicsBody->categoryIndex].objectIndex, kChild);
}

TEST_F(PhysicsTest, RestingPairRaisesOneEventPerFrameAcrossSubSteps) {
  CInstance* floor = Floor();
  CInstance* box = Box(kBox, 320, 373, 16, 16, 1);
  int32_t points = -1;
  eventtest::Actions()[0] = [&](CInstance* self, CInstance*) {
    points = int32_t(ReadVariable(self, "phy_collision_points"));
  };
  world_->updateSpeed = 120;  // two sub-steps per frame at 60 frames per second
  Frames(30);
  Log().clear();
  Frames(1);
  // One pair of events: each instance's against the other.
  ASSERT_EQ(Log().size(), 2u);
  for (const eventtest::HandlerCall& call : Log()) {
    EXPECT_EQ(call.type, ev_collision);
    EXPECT_EQ(call.other, call.self == box ? floor : box);
  }
  EXPECT_EQ(points, 4);  // two manifolds of two points each
  // Outside the event there is no current contact.
  EXPECT_EQ(ReadVariable(box, "phy_collision_points"), 0.0);
}

TEST_F(PhysicsTest, ANinthManifoldIsDroppedWithAWarningAndTheEventsStillRun) {
  Floor();
  Box(kBox, 320, 373, 16, 16, 1);
  Frames(30);
  RecordingConsole debug;
  tagIConsole* saved = DebugConsole;
  DebugConsole = &debug;
  world_->updateSpeed = 600;  // ten sub-steps per frame
  Log().clear();
  Frames(1);
  DebugConsole = saved;
  EXPECT_EQ(Log().size(), 2u);
  EXPECT_EQ(std::count(debug.lines.begin(), debug.lines.end(), "WARNING: Too many manifolds in collision\n"), 2);
}

TEST_F(PhysicsTest, BothEventsOfAPairRunEvenWhenTheFirstDestroysTheOther) {
  CInstance* floor = Floor();
  Box(kBox, 320, 373, 16, 16, 1);
  Frames(10);
  // Newest record first: whichever of the two runs first destroys the other.
  eventtest::Actions()[0] = [&](CInstance*, CInstance* other) { other->instanceFlags |= INSTANCE_DESTROYED; };
  eventtest::Actions()[4] = [&](CInstance*, CInstance* other) { other->instanceFlags |= INSTANCE_DESTROYED; };
  Log().clear();
  Frames(1);
  EXPECT_EQ(eventtest::LoggedHandlers().size(), 2u);
  // Both are destroyed now: their bodies go before the next sub-steps and
  // nothing more is raised.
  Log().clear();
  Frames(1);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(floor->physicsBody, nullptr);
}

TEST_F(PhysicsTest, RecordsOfAFixtureRemovedDuringTheEventsAreSkipped) {
  Floor();
  Box(kBox, 200, 373, 16, 16, 1);
  Box(kBox, 400, 373, 16, 16, 1);
  Frames(10);
  eventtest::Actions()[0] = [&](CInstance*, CInstance* other) {
    if (other->physicsBody != nullptr) CPhysicsObject_RemoveFixture(other->physicsBody, 0);
  };
  Log().clear();
  Frames(1);
  // The first record's pair of events runs; the second record named the
  // removed floor fixture and raises nothing.
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(PhysicsTest, FullCategoryTableIsReportedAndTheBodyCollidesWithNothing) {
  for (int32_t i = 0; i < kPhysicsCategoryCount; ++i) world_->categories[i] = {1000 + i, 1u << i, 0u};
  ResetErrorState();
  CInstance* box = Box(kBox, 0, 0, 4, 4, 1);
  EXPECT_EQ(LastReport(), "Unable to assign a collision category for object obj_box.");
  EXPECT_EQ(box->physicsBody->categoryIndex, -1);
  EXPECT_EQ(FixtureCategoryBits(box->physicsBody->body->GetFixtureList()), 0u);
}

TEST_F(PhysicsTest, WorldCreateNeedsARoom) {
  SetCurrentRoom(nullptr);
  ResetErrorState();
  CallBuiltin("physics_world_create", {0.1});
  EXPECT_EQ(LastReport(), "No room is available to create a physics world for");
  CallBuiltin("physics_world_update_speed", {30});
  EXPECT_EQ(LastReport(), "No room is available to create a physics world for");
  SetCurrentRoom(&room_);
}

TEST_F(PhysicsTest, SensorRaisesItsEventOnlyWhenTheOverlapBegins) {
  CInstance* sensor = Box(kSensor, 100, 100, 20, 20, 0, true);
  CInstance* box = Box(kBox, 100, 60, 4, 4, 1);
  CPhysicsWorld_SetGravity(world_, 0.0f, 0.0f);
  box->physicsBody->body->SetLinearVelocity(b2Vec2(0.0f, 6.0f));
  int events = 0;
  eventtest::Actions()[1] = [&](CInstance* self, CInstance* other) {
    EXPECT_EQ(self, sensor);
    EXPECT_EQ(other, box);
    EXPECT_EQ(ReadVariable(self, "phy_collision_points"), 0.0);  // a sensor has no manifold points
    ++events;
  };
  Frames(60);
  EXPECT_EQ(events, 1);
}

TEST_F(PhysicsTest, ContactStackGrowsByTenAndReadsPointsAcrossManifolds) {
  CInstance* box = Box(kGhost, 0, 0, 4, 4, 1);
  b2Fixture* fixture = box->physicsBody->body->GetFixtureList();
  // Eleven boxes resting on the floor: eleven pairs, the stack grows once.
  Floor();
  for (int i = 0; i < 11; ++i) Box(kBox, 20.0f + 40.0f * float(i), 385, 4, 4, 1);
  EXPECT_EQ(world_->contactCapacity, 10);
  Frames(30);
  EXPECT_EQ(world_->contactCapacity, 20);
  EXPECT_EQ(world_->contactCount, 0);  // all popped within the update

  PhysicsContactRecord& record = world_->contacts[0];
  record.manifoldCount = 2;
  record.fixtureA = record.fixtureB = fixture;
  record.manifolds[0].pointCount = 2;
  record.manifolds[1].pointCount = 1;
  record.worldManifolds[0] = {0.0f, 1.0f, {{0.1f, 0.2f}, {0.3f, 0.4f}}};
  record.worldManifolds[1] = {1.0f, 0.0f, {{0.5f, 0.6f}, {0.0f, 0.0f}}};
  world_->currentContact = &record;
  float x = 0, y = 0;
  EXPECT_EQ(CPhysicsWorld_GetContactPointCount(world_, box), 3);
  struct Case {
    int32_t index;
    bool found;
    float x, normalX;
  };
  for (const Case& c : {Case{0, true, 1.0f, 0.0f}, Case{1, true, 3.0f, 0.0f}, Case{2, true, 5.0f, 1.0f},
                        Case{3, false, 0, 0}}) {
    EXPECT_EQ(CPhysicsWorld_GetContactPoint(world_, box, c.index, &x, &y), c.found) << c.index;
    if (c.found) EXPECT_NEAR(x, c.x, 1e-5f) << c.index;
    EXPECT_EQ(CPhysicsWorld_GetContactNormal(world_, box, c.index, &x, &y), c.found) << c.index;
    if (c.found) EXPECT_EQ(x, c.normalX) << c.index;
  }
  CInstance* stranger = Box(kGhost, 300, 0, 4, 4, 1);
  EXPECT_EQ(CPhysicsWorld_GetContactPointCount(world_, stranger), 0);
  EXPECT_FALSE(CPhysicsWorld_GetContactPoint(world_, stranger, 0, &x, &y));
  world_->currentContact = nullptr;
}

// ---------------------------------------------------------------------------
// Fixture definitions

TEST_F(PhysicsTest, FixtureIdsCountUpAndAreNeverReused) {
  const int32_t first = CreatePhysicsFixture()->id;
  const int32_t second = CreatePhysicsFixture()->id;
  EXPECT_EQ(second, first + 1);
  EXPECT_TRUE(DeletePhysicsFixture(first));
  EXPECT_FALSE(DeletePhysicsFixture(first));
  EXPECT_EQ(CreatePhysicsFixture()->id, second + 1);
  DeletePhysicsFixture(second);
  DeletePhysicsFixture(second + 1);
}

TEST_F(PhysicsTest, PolygonPointsMustStayConvexClockwiseAndAtMostEight) {
  ScriptErrorCapture capture;
  CPhysicsFixture* fixture = CreatePhysicsFixture();
  CPhysicsFixture_SetPolygonShape(fixture);
  EXPECT_TRUE(CPhysicsFixture_AddPoint(fixture, 0, 0));
  EXPECT_TRUE(CPhysicsFixture_AddPoint(fixture, 10, 0));
  EXPECT_TRUE(CPhysicsFixture_AddPoint(fixture, 10, 10));
  EXPECT_TRUE(CPhysicsFixture_AddPoint(fixture, 0, 10));
  EXPECT_FALSE(capture.Raised());

  CPhysicsFixture_SetPolygonShape(fixture);  // starts again from no points
  EXPECT_EQ(fixture->points.size(), 0u);
  CPhysicsFixture_AddPoint(fixture, 0, 0);
  CPhysicsFixture_AddPoint(fixture, 0, 10);
  EXPECT_FALSE(CPhysicsFixture_AddPoint(fixture, 10, 10));
  EXPECT_NE(capture.Message().find("is concave or ordered anti-clockwise"), std::string::npos);
  EXPECT_EQ(fixture->points.size(), 3u);  // the refused point stays

  // A regular octagon clockwise on screen takes eight points, not nine.
  CPhysicsFixture_SetPolygonShape(fixture);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 3.14159265f / 4.0f;
    EXPECT_TRUE(CPhysicsFixture_AddPoint(fixture, std::cos(a), std::sin(a))) << i;
  }
  EXPECT_FALSE(CPhysicsFixture_AddPoint(fixture, 0.5f, 0.5f));
  EXPECT_EQ(fixture->points.size(), 8u);
  DeletePhysicsFixture(fixture->id);
}

TEST_F(PhysicsTest, ChainPointsGrowByHalfAgain) {
  CPhysicsFixture* fixture = CreatePhysicsFixture();
  CPhysicsFixture_SetChainShape(fixture, false);
  std::vector<size_t> capacities;
  for (int i = 0; i < 19; ++i) {
    CPhysicsFixture_AddPoint(fixture, float(i), 0.0f);
    if (capacities.empty() || capacities.back() != fixture->points.capacity()) {
      capacities.push_back(fixture->points.capacity());
    }
  }
  EXPECT_EQ(capacities, (std::vector<size_t>{8, 12, 18, 27}));
  DeletePhysicsFixture(fixture->id);
}

TEST_F(PhysicsTest, ShapeSettersConvertRoomUnitsToMetres) {
  const int32_t id = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
  CallBuiltin("physics_fixture_set_circle_shape", {id, 16});
  EXPECT_FLOAT_EQ(FindPhysicsFixture(id)->shape->m_radius, 1.6f);
  CallBuiltin("physics_fixture_set_friction", {id, -0.5});
  EXPECT_EQ(FindPhysicsFixture(id)->friction, 0.0f);
  CallBuiltin("physics_fixture_delete", {id});
}

TEST_F(PhysicsTest, DegenerateShapesAreRefusedBeforeTheLibrarySeesThem) {
  struct Case {
    const char* what;
    std::function<void(int32_t)> shape;
  };
  const Case cases[] = {
      {"flat box", [](int32_t id) { CallBuiltin("physics_fixture_set_box_shape", {id, 0, 10}); }},
      {"point edge", [](int32_t id) { CallBuiltin("physics_fixture_set_edge_shape", {id, 5, 5, 5, 5}); }},
      {"collinear polygon",
       [](int32_t id) {
         CallBuiltin("physics_fixture_set_polygon_shape", {id});
         for (int x : {0, 10, 20}) CallBuiltin("physics_fixture_add_point", {id, x, 0});
       }},
      {"repeated chain point",
       [](int32_t id) {
         CallBuiltin("physics_fixture_set_chain_shape", {id, 0});
         for (int x : {0, 10, 10}) CallBuiltin("physics_fixture_add_point", {id, x, 0});
       }},
      {"one-point chain",
       [](int32_t id) {
         CallBuiltin("physics_fixture_set_chain_shape", {id, 1});
         CallBuiltin("physics_fixture_add_point", {id, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    ScriptErrorCapture capture;
    const int32_t id = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
    c.shape(id);
    CInstance* instance = room_.CreateInstance(0, 0, kGhost);
    EXPECT_EQ(CallBuiltinAs(instance, instance, "physics_fixture_bind", {id, -1}).Real(), -1.0) << c.what;
    EXPECT_EQ(instance->physicsBody, nullptr) << c.what;
    CallBuiltin("physics_fixture_delete", {id});
  }
}

// ---------------------------------------------------------------------------
// Joints

TEST_F(PhysicsTest, EachJointKindHoldsItsBodies) {
  struct Case {
    const char* creator;
    std::vector<Arg> args;  // after the two instances
    // Checks the bodies after the fall (positions in room units).
    std::function<void(const b2Body& anchor, const b2Body& hung, int32_t joint)> holds;
  };
  auto distanceBetween = [](const b2Body& a, const b2Body& b) {
    return (a.GetPosition() - b.GetPosition()).Length() / kScale;
  };
  const Case cases[] = {
      {"physics_joint_distance_create", {100, 100, 100, 150, 0},
       [&](const b2Body& a, const b2Body& b, int32_t) { EXPECT_NEAR(distanceBetween(a, b), 50.0f, 0.5f); }},
      {"physics_joint_rope_create", {100, 100, 100, 150, 60, 0},
       [&](const b2Body& a, const b2Body& b, int32_t) { EXPECT_NEAR(distanceBetween(a, b), 60.0f, 0.5f); }},
      {"physics_joint_revolute_create", {100, 100, -45, 45, 0, 0, 0, 0, 0},
       [&](const b2Body& a, const b2Body& b, int32_t) { EXPECT_NEAR(distanceBetween(a, b), 50.0f, 0.5f); }},
      {"physics_joint_weld_create", {100, 100, 0, 0, 0, 0},
       [&](const b2Body& a, const b2Body& b, int32_t) {
         EXPECT_NEAR(b.GetPosition().y / kScale, 150.0f, 0.5f);
         EXPECT_NEAR(b.GetAngle() - a.GetAngle(), 0.0f, 0.01f);
       }},
      {"physics_joint_prismatic_create", {100, 100, 1, 0, -20, 20, 1, 0, 0, 0, 0},
       [&](const b2Body&, const b2Body& b, int32_t) { EXPECT_NEAR(b.GetPosition().y / kScale, 150.0f, 0.5f); }},
      {"physics_joint_wheel_create", {100, 150, 0, 1, 0, 0, 0, 0, 0, 0},
       [&](const b2Body&, const b2Body& b, int32_t) { EXPECT_NEAR(b.GetPosition().x / kScale, 100.0f, 0.5f); }},
      {"physics_joint_pulley_create", {200, 50, 100, 50, 0, 0, 0, 0, 1, 0},
       [&](const b2Body&, const b2Body& b, int32_t joint) {
         const float lengths = float(CallBuiltin("physics_joint_get_value", {joint, 15}).Real() +
                                     CallBuiltin("physics_joint_get_value", {joint, 16}).Real());
         EXPECT_NEAR(lengths, 200.0f, 1.0f);  // the rope keeps its length
         (void)b;
       }},
  };
  for (const Case& c : cases) {
    CInstance* anchor = Box(kGhost, 100, 100, 4, 4, 0);
    CInstance* hung = Box(kGhost, 100, 150, 4, 4, 1);
    if (std::string(c.creator) == "physics_joint_pulley_create") {
      anchor->physicsBody->body->SetType(b2_dynamicBody);
      anchor->physicsBody->body->SetTransform(b2Vec2(20.0f, 15.0f), 0.0f);
    }
    std::vector<Arg> args;
    args.reserve(c.args.size() + 2);
    args.emplace_back(anchor->id);
    args.emplace_back(hung->id);
    for (const Arg& arg : c.args) args.push_back(arg);
    const int32_t joint = int32_t(CallBuiltinWith(c.creator, args.data(), args.size(), anchor, anchor).Real());
    ASSERT_GT(joint, 0) << c.creator << ": " << LastReport();
    Frames(120);
    c.holds(*anchor->physicsBody->body, *hung->physicsBody->body, joint);
    DestroyInstance(anchor, &room_.activeInstances);
    DestroyInstance(hung, &room_.activeInstances);
    EXPECT_EQ(FindPhysicsJoint(joint), nullptr) << c.creator;
  }
}

TEST_F(PhysicsTest, FrictionJointStopsASlidingBodyAndAGearTiesTwoWheels) {
  CPhysicsWorld_SetGravity(world_, 0.0f, 0.0f);
  CInstance* ground = Box(kGhost, 0, 0, 4, 4, 0);
  CInstance* puck = Box(kGhost, 100, 100, 4, 4, 1);
  CallBuiltinAs(puck, puck, "physics_joint_friction_create", {ground->id, puck->id, 100, 100, 50, 50, 0});
  puck->physicsBody->body->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
  Frames(60);
  EXPECT_LT(puck->physicsBody->body->GetLinearVelocity().Length(), 0.01f);

  CInstance* wheelA = Box(kGhost, 200, 100, 8, 8, 1, false);
  CInstance* wheelB = Box(kGhost, 300, 100, 8, 8, 1, false);
  const int32_t axleA = int32_t(CallBuiltinAs(wheelA, wheelA, "physics_joint_revolute_create",
                                              {ground->id, wheelA->id, 200, 100, 0, 0, 0, 0, 0, 0, 0})
                                    .Real());
  const int32_t axleB = int32_t(CallBuiltinAs(wheelB, wheelB, "physics_joint_revolute_create",
                                              {ground->id, wheelB->id, 300, 100, 0, 0, 0, 0, 0, 0, 0})
                                    .Real());
  ASSERT_GT(CallBuiltinAs(wheelA, wheelA, "physics_joint_gear_create", {wheelA->id, wheelB->id, axleA, axleB, 2}).Real(),
            0.0);
  wheelA->physicsBody->body->SetAngularVelocity(3.0f);
  Frames(30);
  // angle A + ratio × angle B stays where it started (0).
  const float angleA = float(CallBuiltin("physics_joint_get_value", {axleA, 8}).Real());
  const float angleB = float(CallBuiltin("physics_joint_get_value", {axleB, 8}).Real());
  EXPECT_GT(std::fabs(angleA), 0.1f);
  EXPECT_NEAR(angleA + 2.0f * angleB, 0.0f, 0.01f);

  // A gear goes with either of its joints (it would otherwise refer to a
  // freed joint and body).
  const int32_t gear = int32_t(
      CallBuiltinAs(wheelA, wheelA, "physics_joint_gear_create", {wheelA->id, wheelB->id, axleA, axleB, 1}).Real());
  ASSERT_NE(FindPhysicsJoint(gear), nullptr);
  CallBuiltin("physics_joint_delete", {axleA});  // both gears use axle A
  EXPECT_EQ(FindPhysicsJoint(gear), nullptr);
  EXPECT_EQ(world_->world->GetJointCount(), 2);  // axle B and the friction joint
  DestroyInstance(ground, &room_.activeInstances);
  EXPECT_EQ(FindPhysicsJoint(axleB), nullptr);
  EXPECT_EQ(world_->world->GetJointCount(), 0);
  Frames(5);
}

TEST_F(PhysicsTest, JointValuesReadBackInRoomUnitsAndDegrees) {
  CInstance* a = Box(kGhost, 0, 0, 4, 4, 0);
  CInstance* b = Box(kGhost, 100, 0, 4, 4, 1);
  const int32_t distance =
      int32_t(CallBuiltinAs(a, a, "physics_joint_distance_create", {a->id, b->id, 0, 0, 100, 0, 0}).Real());
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {distance, 15}).Real(), 100.0, 1e-3);
  CallBuiltin("physics_joint_set_value", {distance, 15, 50});
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {distance, 15}).Real(), 50.0, 1e-3);
  CallBuiltin("physics_joint_set_value", {distance, 18, 4});
  EXPECT_EQ(CallBuiltin("physics_joint_get_value", {distance, 18}).Real(), 4.0);

  const int32_t revolute = int32_t(
      CallBuiltinAs(a, a, "physics_joint_revolute_create", {a->id, b->id, 0, 0, -45, 45, 1, 0, 0, 0, 0}).Real());
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {revolute, 19}).Real(), -45.0, 1e-3);
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {revolute, 20}).Real(), 45.0, 1e-3);
  EXPECT_EQ(CallBuiltin("physics_joint_get_value", {revolute, 21}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("physics_joint_get_value", {revolute, 99}).Real(), 0.0);

  // Limits the library would stop on are put in order.
  const int32_t upsideDown = int32_t(
      CallBuiltinAs(a, a, "physics_joint_prismatic_create", {a->id, b->id, 0, 0, 1, 0, 20, -20, 1, 0, 0, 0, 0}).Real());
  EXPECT_GT(upsideDown, 0);
  EXPECT_GT(CallBuiltinAs(a, a, "physics_joint_prismatic_create", {a->id, b->id, 0, 0, 1, 0, NAN, -20, 1, 0, 0, 0, 0})
                .Real(),
            0.0);
  Frames(1);

  // Gears join revolute and prismatic joints only.
  const int32_t prismatic = int32_t(
      CallBuiltinAs(a, a, "physics_joint_prismatic_create", {a->id, b->id, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}).Real());
  EXPECT_EQ(CallBuiltinAs(a, a, "physics_joint_gear_create", {a->id, b->id, revolute, distance, 1}).Real(), -1.0);
  EXPECT_GT(CallBuiltinAs(a, a, "physics_joint_gear_create", {a->id, b->id, revolute, prismatic, 1}).Real(), 0.0);

  // Writes the library would stop on are ignored.
  const int32_t friction =
      int32_t(CallBuiltinAs(a, a, "physics_joint_friction_create", {a->id, b->id, 50, 0, 3, 4, 0}).Real());
  CallBuiltin("physics_joint_set_value", {friction, 24, -1});
  CallBuiltin("physics_joint_set_value", {friction, 23, -1});
  EXPECT_EQ(CallBuiltin("physics_joint_get_value", {friction, 24}).Real(), 3.0);
  EXPECT_EQ(CallBuiltin("physics_joint_get_value", {friction, 23}).Real(), 4.0);
  CallBuiltin("physics_joint_set_value", {revolute, 19, 60});  // above the upper limit
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {revolute, 19}).Real(), -45.0, 1e-3);

  // A weld given 90 degrees holds its bodies at -pi/2.
  const int32_t weld =
      int32_t(CallBuiltinAs(a, a, "physics_joint_weld_create", {a->id, b->id, 50, 0, 90, 0, 0, 0}).Real());
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {weld, 8}).Real(), -3.14159265 / 2, 1e-5);
}

TEST_F(PhysicsTest, ReactionForceOfAHangingBodyCarriesItsWeight) {
  CInstance* anchor = Box(kGhost, 100, 100, 4, 4, 0);
  CInstance* hung = Box(kGhost, 100, 150, 4, 4, 1);
  const int32_t joint = int32_t(CallBuiltinAs(anchor, anchor, "physics_joint_distance_create",
                                              {anchor->id, hung->id, 100, 100, 100, 150, 0})
                                    .Real());
  Frames(30);
  // 0.8 m x 0.8 m of density 1 under gravity 10: 6.4 newtons.
  EXPECT_NEAR(std::fabs(CallBuiltin("physics_joint_get_value", {joint, 5}).Real()), 6.4, 0.05);
  EXPECT_NEAR(CallBuiltin("physics_joint_get_value", {joint, 4}).Real(), 0.0, 0.05);
}

// ---------------------------------------------------------------------------
// Reports of the built-ins

TEST_F(PhysicsTest, BuiltinsReportBadArguments) {
  CInstance* bare = room_.CreateInstance(0, 0, kGhost);
  CInstance* box = Box(kGhost, 50, 0, 4, 4, 1);
  struct Case {
    const char* name;
    std::vector<Arg> args;
    bool withWorld;
    const char* message;
    double answer;  // NAN: left undefined
  };
  const Case cases[] = {
      {"physics_fixture_set_density", {99999, 1}, true, "The physics fixture does not exist", NAN},
      {"physics_fixture_bind", {99999, -1}, true, "The physics fixture does not exist", -1},
      {"physics_apply_force", {0, 0, 1, 1}, true, "The instance does not have an associated physics representation",
       NAN},
      {"physics_get_friction", {0}, true, "The instance does not have an associated physics representation", -1},
      {"physics_joint_get_value", {99999, 0}, true, "A joint does not exist", 0},
      {"physics_joint_distance_create", {kFloor, -1, 0, 0, 0, 0, 0}, true, "Unable to find instance: 1", -1},
      {"physics_joint_distance_create",
       {-1, box->id, 0, 0, 0, 0, 0},
       true,
       "physics_joint_distance_create: An instance does not have an associated physics representation",
       -1},
      {"physics_world_gravity", {0, 1}, false, "The current room does not have a physics world representation", NAN},
      {"physics_pause_enable", {1}, false,
       "physics_pause_enable() The current room does not have a physics world representation", NAN},
      {"physics_joint_distance_create",
       {-1, box->id, 0, 0, 0, 0, 0},
       false,
       "The current room does not have a physics world representation",
       -1},
      {"physics_particle_count", {}, false,
       "physics_particle_count() The current room does not have a physics world representation", -1},
      {"physics_particle_draw", {0, 0, 0, 0}, false,
       "physics_particles_draw() The current room does not have a physics world representation", NAN},
  };
  for (const Case& c : cases) {
    room_.physicsWorld = c.withWorld ? world_ : nullptr;
    ResetErrorState();
    CallResult result = CallBuiltinWith(c.name, c.args.data(), c.args.size(), bare, bare);
    EXPECT_EQ(LastReport(), c.message) << c.name;
    if (std::isnan(c.answer)) EXPECT_EQ(result.Kind(), KIND_UNDEFINED) << c.name;
    else EXPECT_EQ(result.Real(), c.answer) << c.name;
  }
  room_.physicsWorld = world_;
}

TEST_F(PhysicsTest, ParticlesInAWorldWithoutAParticleSystem) {
  EXPECT_EQ(CallBuiltin("physics_particle_create", {0, 10, 10, 0, 0, 0xFFFFFF, 1, 0}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("physics_particle_count", {}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("physics_particle_group_end", {}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("physics_particle_group_count", {0}).Real(), 0.0);
  ResetErrorState();
  CallBuiltin("physics_particle_get_data", {12345, 6});
  EXPECT_EQ(LastReport(), "Illegal Buffer Index");
  CallBuiltin("physics_particle_delete_region_poly", {12345});
  EXPECT_EQ(LastReport(), "Data structure with index does not exist.");
}

}  // namespace

// ---------------------------------------------------------------------------
// A physics room run by the frame loop

namespace {

class PhysicsRoomRunTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    NewDataFormat = false;
    sprite_.width = sprite_.height = 16;
    sprite_.number = 1;
    AddSprite(0, &sprite_);
    const PhysicsShapePoint crateShape[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    const PhysicsShapePoint groundShape[4] = {{0, 0}, {400, 0}, {400, 20}, {0, 20}};
    for (auto [index, name, shape, density] : {std::tuple{0, "ob_crate", crateShape, 0.5f},
                                               std::tuple{1, "ob_ground", groundShape, 0.0f}}) {
      CGameObject& object = MakeObject(index, name);
      object.spriteIndex = 0;
      object.physics.usesPhysics = true;
      object.physics.shape = PHYSICS_SHAPE_BOX;
      object.physics.density = density;
      object.SetPhysicsPoints(shape, 4);
    }
    AddHandler(*FindObjectByIndex(0), ev_collision, 1, 0);
  }
  void TearDown() override {
    RunFixture::TearDown();
    ClearSprites();
  }
  CSprite sprite_;
};

TEST_F(PhysicsRoomRunTest, PlacedInstancesGetBodiesAndTheStepMovesThem) {
  CRoom* room = DefineRoom("rm_physics", {{0, 100001, -1, -1, 100.0f}, {1, 100002, -1, -1, 0.0f}});
  room->instanceRecords[1].y = 200;
  room->physicsWorldEnabled = true;
  room->gravityY = 10;
  room->pixelsToMetres = 0.1f;
  room->speed = 30;
  SetRooms({room});
  StartRunFromFirstRoom();
  CInstance* crate = FindInstanceById(100001);
  ASSERT_NE(crate->physicsBody, nullptr);
  ASSERT_NE(FindInstanceById(100002)->physicsBody, nullptr);
  eventtest::Log().clear();
  for (int i = 0; i < 120; ++i) DoStep();
  // The crate's shape spans 16 room units below its origin; the ground's
  // top is at 200.
  EXPECT_NEAR(crate->y, 184.0f, 0.25f);
  EXPECT_NEAR(crate->x, 100.0f, 0.01f);
  EXPECT_FALSE(eventtest::Log().empty());
  for (const eventtest::HandlerCall& call : eventtest::Log()) EXPECT_EQ(call.self, crate);
}

}  // namespace
