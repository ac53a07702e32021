// The per-instance built-in variables and the phy_* family, reached the way
// compiled code reaches them: by index through the registry.
#include "runtime/Variable/InstanceVariables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/Graphics_API/DisplayCapsSeam.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

class InstanceVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;
    NewDataFormat = false;
    CollisionOptions = CollisionOptionsRecord{};
    InitBuiltinVariables();
    SetCurrentRoom(&room_);
    object_ = new CGameObject(0);
    object_->SetName("obj_ball");
    SetObject(object_);
    sprite_.width = 16;
    sprite_.height = 8;
    sprite_.xoffset = 4;
    sprite_.yoffset = 2;
    sprite_.number = 3;
    sprite_.bbox_right = 15;
    sprite_.bbox_bottom = 7;
    AddSprite(0, &sprite_);
    instance_ = new CInstance(10.0f, 20.0f, FIRST_ROOM_INSTANCE_ID, 0, true);
  }
  void TearDown() override {
    delete instance_;
    DepthChangeList.Clear();
    SetCurrentRoom(nullptr);
    Object_Init();
    ClearSprites();
    FreeBuiltinVariables();
    ResetErrorState();
  }

  static int32_t Index(const char* name) {
    const int32_t index = FindBuiltinVariable(name);
    EXPECT_GE(index, 0) << name;
    return index;
  }
  ScriptValue Get(const char* name, int32_t element = ARRAY_INDEX_NONE, CInstance* instance = nullptr) {
    ScriptValue result;
    GetVariableBySlot(instance != nullptr ? instance : instance_, Index(name), element, &result);
    return result;
  }
  double Real(const char* name, int32_t element = ARRAY_INDEX_NONE) {
    const ScriptValue result = Get(name, element);
    EXPECT_EQ(result.Kind(), KIND_REAL) << name;
    return result.real;
  }
  bool Set(const char* name, double number, int32_t element = ARRAY_INDEX_NONE) {
    ScriptValue value = MakeRealValue(number);
    return SetVariableBySlot(instance_, Index(name), element, &value);
  }

  CRoom room_;
  CGameObject* object_ = nullptr;  // owned by the object table
  CSprite sprite_;
  CInstance* instance_ = nullptr;
};

TEST_F(InstanceVariablesTest, FamilyTakesIndices0To86BeforeTheGlobals) {
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"x", 0},          {"gravity_direction", 12}, {"alarm", 16},          {"depth", 20},
               {"sprite_index", 25}, {"mask_index", 39},     {"timeline_loop", 51},  {"iap_data", 54},
               {"phy_rotation", 55}, {"phy_col_normal_y", 82}, {"display_aa", 83},   {"layer", 86}};
  for (const auto& c : cases) EXPECT_EQ(FindBuiltinVariable(c.name), c.index) << c.name;
  EXPECT_EQ(FirstGlobalBuiltinVariable, INSTANCE_BUILTIN_VARIABLE_COUNT);
  // Read-only rows take no write.
  for (const char* name : {"id", "object_index", "bbox_left", "image_number", "path_index", "phy_mass"}) {
    EXPECT_FALSE(Set(name, 3.0)) << name;
  }
  EXPECT_EQ(Real("id"), FIRST_ROOM_INSTANCE_ID);
}

TEST_F(InstanceVariablesTest, AlarmIndexOutsideTheRangeSelectsElementZero) {
  const struct {
    int32_t element;
    double written;
    int32_t alarm;
    int32_t stored;
  } cases[] = {
      {12, 5.0, 0, 5},   {-1, 6.0, 0, 6},  {ARRAY_INDEX_NONE, 7.0, 0, 7}, {MakeArrayIndex(1, 2), 8.0, 0, 8},
      {2, 3.7, 2, 3},    {2, -0.5, 2, -1}, {11, 1e12, 11, INT32_MIN},   {5, 2.0, 5, 2},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Set("alarm", c.written, c.element));
    EXPECT_EQ(instance_->GetAlarm(c.alarm), c.stored) << c.element << " " << c.written;
  }
  instance_->SetAlarm(0, 42);
  EXPECT_EQ(Real("alarm", -1), 42.0);
  EXPECT_EQ(Real("alarm", 99), 42.0);
  EXPECT_EQ(Real("alarm", 5), 2.0);
}

TEST_F(InstanceVariablesTest, MotionVariablesKeepSpeedAndDirectionTogether) {
  Set("hspeed", 3.0);
  Set("vspeed", -3.0);
  EXPECT_EQ(Real("direction"), 45.0);
  EXPECT_EQ(Real("speed"), double(4.2426405f));
  Set("direction", 450.0);
  EXPECT_EQ(Real("direction"), 90.0);
  EXPECT_EQ(Real("hspeed"), 0.0);
  EXPECT_FLOAT_EQ(float(Real("vspeed")), -4.2426405f);
  // Fields are single precision: 0.1 reads back as the float nearest it.
  Set("x", 0.1);
  EXPECT_EQ(Real("x"), double(0.1f));
  EXPECT_EQ(instance_->x, 0.1f);
}

TEST_F(InstanceVariablesTest, FlagsFollowTheirRoundingRules) {
  const struct {
    const char* name;
    uint32_t flag;
    double written;
    bool on;
  } cases[] = {
      {"visible", INSTANCE_VISIBLE, -1.0, true},      // any number not rounding to 0
      {"visible", INSTANCE_VISIBLE, 0.5, false},      // ties to even: 0
      {"visible", INSTANCE_VISIBLE, 1.5, true},
      {"persistent", INSTANCE_PERSISTENT, -0.4, false},
      {"persistent", INSTANCE_PERSISTENT, -0.6, true},
      {"timeline_running", INSTANCE_TIMELINE_RUNNING, 0.5, false},
      {"timeline_running", INSTANCE_TIMELINE_RUNNING, 1.5, true},  // rounds to 2
      {"timeline_running", INSTANCE_TIMELINE_RUNNING, -3.0, false},  // at least 1 only
      {"timeline_loop", INSTANCE_TIMELINE_LOOPS, 1.0, true},
      {"solid", INSTANCE_SOLID, 2.5, true},
      {"solid", INSTANCE_SOLID, 0.0, false},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Set(c.name, c.written));
    EXPECT_EQ((instance_->instanceFlags & c.flag) != 0, c.on) << c.name << " " << c.written;
    EXPECT_EQ(Real(c.name), c.on ? 1.0 : 0.0) << c.name;
  }
}

TEST_F(InstanceVariablesTest, SolidQueuesOrLeavesTheCollisionTree) {
  CollisionOptions.treeInUse = true;
  Set("solid", 1.0);
  EXPECT_TRUE(IsQueuedAsMoved(instance_));
  EXPECT_NE(instance_->instanceFlags & INSTANCE_BBOX_DIRTY, 0u);
  Set("solid", 0.0);
  EXPECT_FALSE(IsQueuedAsMoved(instance_));
  CollisionOptions.keepEveryInstance = true;
  Set("solid", 1.0);
  Set("solid", 0.0);
  EXPECT_TRUE(IsQueuedAsMoved(instance_));
  RemoveInstanceFromCollisionTree(instance_);
  DeleteCollisionTree();
  CollisionOptions = CollisionOptionsRecord{};
}

TEST_F(InstanceVariablesTest, IntegerFieldsRoundToNearestWithTiesToEven) {
  const struct {
    const char* name;
    double written;
    double read;
  } cases[] = {
      {"mask_index", 2.5, 2.0},     {"mask_index", 3.5, 4.0},       {"mask_index", -1.5, -2.0},
      {"path_endaction", 0.5, 0.0}, {"path_endaction", 1.5, 2.0},   {"timeline_index", 2.5, 2.0},
      {"sprite_index", 0.9, 0.0},   // ValueToInt32 truncates
      {"image_blend", -1.0, 4294967295.0},  // wraps to an unsigned colour
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Set(c.name, c.written));
    EXPECT_EQ(Real(c.name), c.read) << c.name << " " << c.written;
  }
}

TEST_F(InstanceVariablesTest, ImageSingleSwitchesBetweenAnimationAndOneFrame) {
  instance_->imageIndex = 2.0f;
  Set("image_single", -1.0);
  EXPECT_EQ(instance_->imageSpeed, 1.0f);
  EXPECT_EQ(instance_->imageIndex, 2.0f);
  EXPECT_EQ(Real("image_single"), -1.0);
  Set("image_single", 3.0);
  EXPECT_EQ(instance_->imageSpeed, 0.0f);
  EXPECT_EQ(instance_->imageIndex, 3.0f);
  EXPECT_EQ(Real("image_single"), 3.0);
  Set("image_speed", 0.5);
  EXPECT_EQ(Real("image_single"), -1.0);
  EXPECT_EQ(Real("image_number"), 0.0);  // no sprite yet
}

TEST_F(InstanceVariablesTest, SpriteMeasuresAreScaledAndZeroWithoutSprite) {
  EXPECT_EQ(Real("sprite_width"), 0.0);
  Set("sprite_index", 0.0);
  Set("image_xscale", 2.0);
  Set("image_yscale", -0.5);
  EXPECT_EQ(Real("sprite_width"), 32.0);
  EXPECT_EQ(Real("sprite_height"), -4.0);
  EXPECT_EQ(Real("sprite_xoffset"), 8.0);
  EXPECT_EQ(Real("sprite_yoffset"), -1.0);
  EXPECT_EQ(Real("image_number"), 3.0);
  // The box is brought up to date before it is read.
  EXPECT_EQ(Real("bbox_left"), 2.0);
  EXPECT_EQ(Real("bbox_right"), 33.0);
}

TEST_F(InstanceVariablesTest, PathAndTimelineStateIsMadeOnFirstWrite) {
  EXPECT_EQ(Real("path_speed"), 0.0);
  EXPECT_EQ(Real("path_index"), -1.0);
  EXPECT_EQ(Real("timeline_index"), -1.0);
  EXPECT_EQ(Real("timeline_speed"), -1.0);
  EXPECT_EQ(instance_->pathState, nullptr);  // reading makes nothing
  const struct {
    double written, stored;
  } positions[] = {{1.7, 1.0}, {-2.0, 0.0}, {0.25, 0.25}, {NAN, 0.0}};
  for (const auto& p : positions) {
    Set("path_position", p.written);
    EXPECT_EQ(Real("path_position"), p.stored) << p.written;
  }
  Set("path_positionprevious", 3.0);
  EXPECT_EQ(Real("path_positionprevious"), 1.0);
  EXPECT_EQ(Real("timeline_speed"), 1.0);  // the new state's default
  Set("timeline_position", 4.5);
  EXPECT_EQ(Real("timeline_position"), 4.5);
}

TEST_F(InstanceVariablesTest, DepthQueuesALayerMoveOnlyWhenItChanges) {
  Set("depth", instance_->depth);
  EXPECT_FALSE(DepthChangeList.Contains(instance_));
  Set("depth", -100.0);
  EXPECT_TRUE(DepthChangeList.Contains(instance_));
  EXPECT_EQ(Real("depth"), -100.0);
}

TEST_F(InstanceVariablesTest, AlphaAndBlendRecomputeTheUntransformedFlag) {
  Set("image_alpha", 0.5);
  EXPECT_EQ(instance_->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  Set("image_alpha", 1.0);
  EXPECT_NE(instance_->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  Set("image_angle", 10.0);
  Set("image_alpha", 1.0);
  EXPECT_EQ(instance_->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  Set("image_angle", 0.0);
  Set("image_blend", 0x00FF00);
  EXPECT_EQ(instance_->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  Set("image_blend", 0xFFFFFF);
  EXPECT_NE(instance_->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
}

TEST_F(InstanceVariablesTest, LayerReadsTheGameLayersOnly) {
  const int32_t own = CreateLayer(&room_, 0, "Own")->id;
  const int32_t generated = CreateDynamicLayer(&room_, 5)->id;
  EXPECT_EQ(Real("layer"), -1.0);
  Set("layer", own + 0.9);  // truncated
  EXPECT_EQ(instance_->layerId, own);
  EXPECT_EQ(Real("layer"), double(own));
  Set("layer", double(generated));  // a layer made for a depth
  EXPECT_EQ(Real("layer"), -1.0);
  Set("layer", 9999.0);  // no such layer: on none, the id kept
  EXPECT_EQ(instance_->layerId, 9999);
  EXPECT_EQ(instance_->instanceFlags & INSTANCE_ON_LAYER, 0u);
  EXPECT_EQ(Real("layer"), -1.0);
}

TEST_F(InstanceVariablesTest, EventMapsDisplayAndFrameValues) {
  EXPECT_EQ(Real("async_load"), -1.0);
  AsyncLoadMapId = 4;
  EXPECT_EQ(Real("async_load"), 4.0);
  AsyncLoadMapId = -1;
  DisplaySupportedMultisampleBits = 2 | 8;
  EXPECT_EQ(Real("display_aa"), 10.0);
  DisplaySupportedMultisampleBits = 0;
  FrameStatistics.deltaTime = 16667;
  EXPECT_EQ(Real("delta_time"), 16667.0);
  EXPECT_EQ(Real("webgl_enabled"), 1.0);
}

TEST_F(InstanceVariablesTest, NoInstanceReadsAndWritesNothing) {
  ScriptValue result;
  EXPECT_FALSE(GetVariableBySlot(nullptr, Index("x"), ARRAY_INDEX_NONE, &result));
  ScriptValue value = MakeRealValue(1.0);
  EXPECT_FALSE(SetVariableBySlot(nullptr, Index("speed"), ARRAY_INDEX_NONE, &value));
}

TEST_F(InstanceVariablesTest, RoomSpeedBelowOneIsRefusedWithoutEndingTheGame) {
  room_.speed = 30;
  EXPECT_FALSE(Set("room_speed", 0.4));
  EXPECT_NE(std::string(GetLastErrorText()).find("Trying to set the room speed to a value <= 0."), std::string::npos);
  EXPECT_EQ(room_.speed, 30);
  EXPECT_TRUE(Set("room_speed", 0.6));
  EXPECT_EQ(room_.speed, 0);  // the check rounds, the store truncates
}

// ---------------------------------------------------------------------------
// Physics variables

class PhysicsVariablesTest : public InstanceVariablesTest {
 protected:
  void SetUp() override {
    InstanceVariablesTest::SetUp();
    object_->physics.usesPhysics = true;
    object_->physics.shape = PHYSICS_SHAPE_BOX;
    object_->SetPhysicsPoints(points_, 4);
    instance_->SetSpriteIndex(0);
  }
  void TearDown() override {
    room_.physicsWorld = nullptr;
    InstanceVariablesTest::TearDown();
  }
  b2Body& MakeBody() {
    room_.physicsWorld = &world_;
    EXPECT_TRUE(instance_->CreatePhysicsBody(&room_));
    return *instance_->physicsBody->body;
  }
  CPhysicsWorld world_{0.1f, 30};
  PhysicsShapePoint points_[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
};

TEST_F(PhysicsVariablesTest, ReadsWithoutBodyOrWorldAreUndefined) {
  for (const char* name : {"phy_speed_x", "phy_rotation", "phy_mass", "phy_collision_points"}) {
    EXPECT_EQ(Get(name).Kind(), KIND_UNDEFINED) << name;
  }
  MakeBody();
  room_.physicsWorld = nullptr;
  EXPECT_EQ(Get("phy_rotation").Kind(), KIND_REAL);   // needs the body only
  EXPECT_EQ(Get("phy_position_x").Kind(), KIND_UNDEFINED);  // needs the scale too
}

TEST_F(PhysicsVariablesTest, WritesNeedTheWorldFirstThenTheBody) {
  ScriptErrorCapture capture;
  EXPECT_FALSE(Set("phy_speed_x", 1.0));
  EXPECT_EQ(capture.Message(), "Can not set any physics properties as physics has not been in this room.");
  capture.Clear();
  EXPECT_FALSE(Set("phy_rotation", 1.0));
  EXPECT_EQ(capture.Message(),
            "Can not set the physics property for object \"obj_ball\", as physics have not been enabled for this "
            "object.");
  capture.Clear();
  room_.physicsWorld = &world_;
  EXPECT_FALSE(Set("phy_position_x", 1.0));
  EXPECT_NE(capture.Message().find("as physics have not been enabled"), std::string::npos);
}

TEST_F(PhysicsVariablesTest, ValuesAreInRoomUnitsAndDegrees) {
  b2Body& body = MakeBody();
  body.SetTransform(b2Vec2(2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(float(Real("phy_position_x")), 20.0f);
  EXPECT_FLOAT_EQ(float(Real("phy_position_y")), 30.0f);

  body.SetAwake(false);
  EXPECT_EQ(Real("phy_sleeping"), 1.0);
  EXPECT_TRUE(Set("phy_rotation", 90.0));
  EXPECT_FLOAT_EQ(body.GetAngle(), 3.1415927f / 2.0f);
  EXPECT_EQ(Real("phy_sleeping"), 0.0);
  EXPECT_FLOAT_EQ(float(Real("phy_rotation")), 90.0f);

  // Steps per second from the room (older data format): 30.
  room_.speed = 30;
  EXPECT_TRUE(Set("phy_speed_x", 1.0));
  EXPECT_FLOAT_EQ(body.GetLinearVelocity().x, 3.0f);
  EXPECT_FLOAT_EQ(float(Real("phy_linear_velocity_x")), 30.0f);
  EXPECT_FLOAT_EQ(float(Real("phy_speed")), 1.0f);
  EXPECT_TRUE(Set("phy_position_y", 50.0));
  EXPECT_FLOAT_EQ(body.GetPosition().y, 5.0f);
  EXPECT_FLOAT_EQ(body.GetPosition().x, 2.0f);
}

TEST_F(PhysicsVariablesTest, BodyFlagsSwitchAboveOneHalf) {
  object_->physics.density = 1.0f;  // dynamic: mass data can be set
  b2Body& body = MakeBody();
  Set("phy_active", 0.5);
  EXPECT_FALSE(body.IsEnabled());
  Set("phy_active", 0.51);
  EXPECT_TRUE(body.IsEnabled());
  Set("phy_bullet", 1.0);
  EXPECT_EQ(Real("phy_bullet"), 1.0);
  Set("phy_fixed_rotation", 1.0);
  EXPECT_EQ(Real("phy_fixed_rotation"), 1.0);
  Set("phy_fixed_rotation", 0.0);  // a body of fixed rotation keeps no inertia
  b2MassData mass;
  mass.mass = 2.0f;
  mass.center.Set(1.0f, 2.0f);
  mass.I = 11.0f;  // about the origin: 1 about the centre + 2 * 5
  body.SetMassData(&mass);
  EXPECT_FLOAT_EQ(float(Real("phy_mass")), 2.0f);
  EXPECT_FLOAT_EQ(float(Real("phy_inertia")), 11.0f);
}

TEST_F(PhysicsVariablesTest, MissingContactLeavesTheResultUnset) {
  b2Body& body = MakeBody();
  PhysicsContactRecord& record = world_.contacts[0];
  record.manifoldCount = 1;
  record.fixtureA = record.fixtureB = body.GetFixtureList();
  record.manifolds[0].pointCount = 1;
  record.worldManifolds[0] = {0.0f, -1.0f, {{0.4f, 0.5f}, {0.0f, 0.0f}}};
  world_.currentContact = &record;
  EXPECT_EQ(Real("phy_collision_points"), 1.0);
  EXPECT_FLOAT_EQ(float(Real("phy_collision_x", 0)), 4.0f);
  EXPECT_EQ(Real("phy_col_normal_y", 0), -1.0);
  EXPECT_EQ(Get("phy_collision_x", 5).Kind(), KIND_UNSET);
  world_.currentContact = nullptr;
}

}  // namespace
