// Debug drawing of a physics world: the library's drawing as the engine's
// primitives (golden image), its flags, and the line drawing of one body.
#include <gtest/gtest.h>

#include "runtime/Function/Function_Physics.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsDebugRender.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/GoldenImage.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

constexpr int32_t kThing = 0;

class PhysicsDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    if (int index = -1; !FindFunctionIndex("physics_world_create", &index)) RegisterPhysicsFunctions();
    object_ = new CGameObject(kThing);
    object_->SetName("obj_thing");
    SetObject(object_);
    SetCurrentRoom(&room_);
    room_.physicsWorld = CPhysicsWorld_Construct(0.1f, 60);
  }

  void TearDown() override {
    if (!IsSkipped()) {
      room_.Clear();
      SetCurrentRoom(nullptr);
      Object_Init();
    }
    RuntimeDeviceTest::TearDown();
  }

  // An instance with one fixture: a box (half extents) or, with a radius, a
  // circle; dynamic when `density` is above 0.
  CInstance* Body(float x, float y, float half, float density, bool circle = false) {
    CInstance* instance = room_.CreateInstance(x, y, kThing);
    const int32_t fixture = int32_t(CallBuiltin("physics_fixture_create", {}).Real());
    if (circle) CallBuiltin("physics_fixture_set_circle_shape", {fixture, half});
    else CallBuiltin("physics_fixture_set_box_shape", {fixture, half, half});
    CallBuiltin("physics_fixture_set_density", {fixture, density});
    CallBuiltinAs(instance, instance, "physics_fixture_bind", {fixture, -1});
    CallBuiltin("physics_fixture_delete", {fixture});
    return instance;
  }

  std::vector<uint32_t> DrawWorld(uint32_t flags) {
    Clear(0xFF000000u);
    CallBuiltin("physics_world_draw_debug", {double(flags)});
    return ReadTarget();
  }

  CRoom room_;
  CGameObject* object_ = nullptr;  // owned by the object table
};

TEST_F(PhysicsDrawTest, WorldDebugDrawingDrawsTheShapesAndJoints) {
  CInstance* floor = Body(32, 54, 8, 0);
  CInstance* ball = Body(16, 20, 8, 1, true);
  CInstance* crate = Body(46, 22, 6, 1);
  CallBuiltinAs(ball, ball, "physics_joint_distance_create", {ball->id, crate->id, 16, 20, 46, 22, 0});
  (void)floor;
  const std::vector<uint32_t> shapesAndJoints = DrawWorld(1 | 2);
  ExpectMatchesGolden(shapesAndJoints, kSize, kSize, "physics_debug_world.png");
  // The joint's line runs between the two bodies.
  EXPECT_NE(shapesAndJoints[21 * kSize + 31], 0xFF000000u);
  EXPECT_TRUE(crate->physicsBody->body->IsAwake());
  // The oriented-box and core-shape flags have no drawing of their own.
  EXPECT_EQ(DrawWorld(1 | 2 | 16 | 32), shapesAndJoints);
  // Nothing asked, nothing drawn; the library's flags are cleared after.
  const std::vector<uint32_t> nothing = DrawWorld(0);
  EXPECT_TRUE(std::all_of(nothing.begin(), nothing.end(), [](uint32_t p) { return p == 0xFF000000u; }));
  EXPECT_EQ(room_.physicsWorld->debugRender->GetFlags(), 0u);
}

TEST_F(PhysicsDrawTest, CentresOfMassShowARedAndABlueAxis) {
  Body(32, 32, 8, 1);
  const std::vector<uint32_t> pixels = DrawWorld(4);
  // 0.4 metres is 4 room units: red along +x, blue along +y from the centre.
  EXPECT_EQ(pixels[32 * kSize + 34] & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(pixels[34 * kSize + 32] & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(PhysicsDrawTest, BodyDebugDrawingUsesTheDrawColourAndNeedsABody) {
  CInstance* box = Body(32, 32, 10, 0);
  CInstance* bare = room_.CreateInstance(0, 0, kThing);
  Clear(0xFF000000u);
  SetDrawColour(0x00FF00);
  CallBuiltinAs(bare, bare, "physics_draw_debug", {});
  EXPECT_EQ(ReadTarget(), std::vector<uint32_t>(size_t(kSize) * kSize, 0xFF000000u));
  CallBuiltinAs(box, box, "physics_draw_debug", {});
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(pixels[22 * kSize + 32] & 0xFFFFFFu, 0x00FF00u);  // the top edge
  EXPECT_EQ(pixels[32 * kSize + 32], 0xFF000000u);            // outlines only
  ResetDrawState();
}

TEST(PhysicsColourTest, LibraryComponentsBecomeBytes) {
  struct Case {
    float component;
    int32_t byte;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 128}, Case{0.9f, 230}, Case{1.0f, 0}}) {
    EXPECT_EQ(PhysicsColourByte(c.component), c.byte) << c.component;  // × 256, low 8 bits
  }
  EXPECT_EQ(PhysicsDebugFlagsToLibrary(1 | 16 | 32), uint32_t(b2Draw::e_shapeBit));
  EXPECT_EQ(PhysicsDebugFlagsToLibrary(2 | 4 | 8 | 64),
            uint32_t(b2Draw::e_jointBit | b2Draw::e_centerOfMassBit | b2Draw::e_aabbBit | b2Draw::e_pairBit));
}

}  // namespace
