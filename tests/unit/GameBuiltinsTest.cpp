// The game family's built-ins as the game calls them: collision and place
// tests, search and distances, geometry, and the motion members.
#include "runtime/Function/Function_Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Motion/Motion.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Support/Error.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/CollisionTestSupport.h"

namespace {

using collisiontest::CollisionFixture;
using collisiontest::kBoxSprite;
using collisiontest::kRotatedSprite;

constexpr int32_t kShip = 0;
constexpr int32_t kWall = 1;
constexpr int32_t kSpinner = 2;

class GameBuiltinsTest : public CollisionFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CollisionFixture::SetUp();
    CollisionOptions.treeInUse = GetParam();
    int index = -1;
    if (!FindFunctionIndex("place_meeting", &index)) RegisterGameFunctions();
    BoxObject(kShip, "obj_ship");
    BoxObject(kWall, "obj_wall").flags |= OBJECT_SOLID;
    BoxObject(kSpinner, "obj_spinner", kRotatedSprite);
    Prepare();
    ResetErrorState();
  }
  void TearDown() override {
    Path_FreeAll();
    ResetErrorState();
    CollisionFixture::TearDown();
  }

  CallResult Call(const char* name, CInstance* self, std::initializer_list<Arg> args) {
    return CallBuiltinAs(self, nullptr, name, args);
  }
  double Real(const char* name, CInstance* self, std::initializer_list<Arg> args) {
    return Call(name, self, args).Real();
  }
};

TEST_P(GameBuiltinsTest, PlaceAndCollisionQueriesFindTheInstancesTheyShould) {
  CInstance* ship = Place(kShip, 0, 0);
  CInstance* wall = Place(kWall, 40, 0);
  EXPECT_EQ(Real("place_meeting", ship, {30, 0, kWall}), 1.0);
  EXPECT_EQ(Real("place_meeting", ship, {30, 0, SELECT_NOONE}), 0.0) << "noone tests nothing";
  EXPECT_EQ(Real("place_meeting", ship, {30, 0, SELECT_OTHER}), 0.0) << "no other: passed on unchanged";
  EXPECT_EQ(Real("place_free", ship, {30, 0}), 0.0);
  EXPECT_EQ(Real("place_free", ship, {0, 30}), 1.0);
  EXPECT_EQ(Real("place_empty", ship, {0, 0}), 1.0) << "itself is not in the way";
  EXPECT_EQ(Real("instance_place", ship, {30, 0, SELECT_ALL}), wall->id);
  EXPECT_EQ(Real("instance_position", nullptr, {45, 5, kWall}), wall->id);
  EXPECT_EQ(Real("collision_point", nullptr, {45, 5, kWall, true, false}), wall->id);
  EXPECT_EQ(Real("collision_rectangle", nullptr, {60, 20, 50, 10, SELECT_ALL, false, false}), wall->id);
  EXPECT_EQ(Real("collision_circle", ship, {8, 8, 2, kShip, false, true}), SELECT_NOONE);
  EXPECT_EQ(Real("collision_circle", ship, {8, 8, 2, kShip, false, false}), ship->id);
  for (const bool swapped : {false, true}) {
    const double found = swapped ? Real("collision_line", nullptr, {100, 8, -10, 8, kWall, false, false})
                                 : Real("collision_line", nullptr, {-10, 8, 100, 8, kWall, false, false});
    EXPECT_EQ(found, wall->id) << swapped;
  }
  // The solid wall moves away: the queries follow it.
  wall->SetPosition(300, 300);
  EXPECT_EQ(Real("place_free", ship, {30, 0}), 1.0);
  EXPECT_EQ(Real("position_empty", nullptr, {305, 305}), 0.0);
}

TEST_P(GameBuiltinsTest, CollisionLineFollowsTheTurnedMaskNotItsBox) {
  CInstance* spinner = Place(kSpinner, 100, 100);
  spinner->SetImageAngle(45.0f);
  // The box of the turned 16 x 16 square reaches about 11 pixels out; its
  // corners are empty. A segment across a corner of the box misses it.
  EXPECT_EQ(Real("collision_line", nullptr, {86, 92, 92, 86, kSpinner, true, false}), SELECT_NOONE);
  EXPECT_EQ(Real("collision_line", nullptr, {80, 100, 120, 100, kSpinner, true, false}), spinner->id);
}

TEST_P(GameBuiltinsTest, CollisionLineFollowsATurnedPreciseMask) {
  // 16 x 16, origin at the centre, only the left four columns solid.
  static uint8_t stripe[16 * 2];
  for (int row = 0; row < 16; ++row) stripe[row * 2] = 0xF0;
  CSprite striped;
  striped.width = striped.height = 16;
  striped.number = 1;
  striped.precise = true;
  striped.xoffset = striped.yoffset = 8;
  striped.bbox_right = striped.bbox_bottom = 15;
  striped.mask_data = stripe;
  striped.mask_data_count = 1;
  AddSprite(3, &striped);
  BoxObject(3, "obj_striped", 3);
  CInstance* striper = Place(3, 100, 100);
  const auto lineAt = [&](float x) { return Real("collision_line", nullptr, {x, 80, x, 120, 3, true, false}); };
  EXPECT_EQ(lineAt(94), striper->id) << "the stripe on the left";
  EXPECT_EQ(lineAt(105), SELECT_NOONE) << "inside the box, off the mask";
  EXPECT_EQ(Real("collision_line", nullptr, {105, 80, 105, 120, 3, false, false}), striper->id) << "imprecise";
  striper->SetImageAngle(180.0f);  // the stripe turns to the right
  EXPECT_EQ(lineAt(94), SELECT_NOONE);
  EXPECT_EQ(lineAt(105), striper->id);
  AddSprite(3, nullptr);
}

TEST_P(GameBuiltinsTest, ListFormsAppendIdsInOrderOfDistance) {
  CInstance* far = Place(kShip, 100, 0);
  CInstance* near = Place(kShip, 10, 0);
  const int32_t list = CreateDsListDirect();
  EXPECT_EQ(Real("collision_line_list", nullptr, {0, 8, 200, 8, kShip, false, false, list, true}), 2.0);
  CDS_List* found = GetDsList(list);
  ASSERT_EQ(found->Count(), 2);
  EXPECT_EQ(found->GetItem(0)->real, near->id);
  EXPECT_EQ(found->GetItem(1)->real, far->id);
  const int32_t placed = CreateDsListDirect();
  CInstance* probe = Place(kWall, 500, 500);
  EXPECT_EQ(Real("instance_place_list", probe, {95, 0, SELECT_ALL, placed, false}), 1.0);
  Place(kShip, 30, 0);
  EXPECT_EQ(Real("instance_place_list", probe, {20, 0, SELECT_ALL, placed, true}), 2.0) << "every one met, not self";
  EXPECT_EQ(GetDsList(placed)->Count(), 3);
  EXPECT_TRUE(Call("collision_line_list", nullptr, {0, 0, 1, 1, kShip, false, false, 9999, true}).Kind() ==
              KIND_UNDEFINED)
      << "a missing list leaves the result undefined";
}

TEST_P(GameBuiltinsTest, SearchAndDistances) {
  CInstance* a = Place(kShip, 0, 0);
  CInstance* b = Place(kShip, 16, 0);  // its box starts one pixel after a's ends
  CInstance* c = Place(kShip, 0, 100);
  EXPECT_EQ(Real("distance_to_object", a, {kShip}), 1.0);
  EXPECT_EQ(Real("distance_to_object", a, {kWall}), 1000000.0);
  EXPECT_EQ(Real("distance_to_point", a, {20, 0}), 5.0);
  b->SetPosition(10, 0);
  EXPECT_EQ(Real("distance_to_object", a, {kShip}), 0.0) << "overlapping boxes";
  b->SetPosition(16, 0);
  EXPECT_EQ(Real("instance_find", nullptr, {kShip, 5}), SELECT_NOONE);
  EXPECT_EQ(Real("instance_find", nullptr, {kShip, 2}), c->id);
  a->instanceFlags |= INSTANCE_DESTROYED;
  EXPECT_EQ(Real("instance_find", nullptr, {kShip, 0}), b->id) << "destroyed instances are skipped";
  EXPECT_EQ(Real("instance_nearest", nullptr, {0, 90, kShip}), c->id);
  EXPECT_EQ(Real("instance_furthest", nullptr, {0, 90, kShip}), b->id);
  EXPECT_EQ(Real("instance_nearest", nullptr, {0, 90, c->id}), SELECT_NOONE);
  EXPECT_EQ(Real("instance_number", nullptr, {kShip}), 2.0);
}

TEST_P(GameBuiltinsTest, MotionBuiltinsMoveTheCallingInstance) {
  room_.width = 640;
  CInstance* ship = Place(kShip, -1, 0);
  Call("move_wrap", ship, {true, false, 0});
  EXPECT_EQ(ship->x, 639.0f);
  ship->SetPosition(641, 0);
  Call("move_wrap", ship, {true, false, 0});
  EXPECT_EQ(ship->x, 1.0f);

  ship->SetPosition(0, 0);
  Call("motion_add", ship, {0, 2});
  Call("motion_add", ship, {90, 2});
  EXPECT_FLOAT_EQ(ship->hSpeed, 2.0f);
  EXPECT_FLOAT_EQ(ship->vSpeed, -2.0f);
  EXPECT_FLOAT_EQ(ship->direction, 45.0f);
  EXPECT_NEAR(ship->speed, 2.8284f, 1e-4);
  Call("motion_set", ship, {180, 3});
  EXPECT_FLOAT_EQ(ship->hSpeed, -3.0f);
  EXPECT_EQ(ship->vSpeed, 0.0f);

  // A solid wall from x = 40: contact stops with the boxes touching.
  Place(kWall, 40, 0);
  const struct {
    float maximum;
    float expectedX;
  } contacts[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {0.0f, 24.0f}, {-5.0f, 24.0f}};
  for (const auto& c : contacts) {
    ship->SetPosition(0, 0);
    Call("move_contact_solid", ship, {0, c.maximum});
    EXPECT_EQ(ship->x, c.expectedX) << c.maximum;
  }
  // Overlapping the wall, move_contact moves out along the direction.
  ship->SetPosition(30, 0);
  Call("move_contact", ship, {180});
  EXPECT_EQ(ship->x, 24.0f) << "the first place clear of the wall";

  // Bouncing: the wall ahead turns the horizontal speed round.
  ship->SetPosition(20, 0);
  ship->SetHSpeed(5);
  ship->SetVSpeed(1);
  Call("move_bounce_solid", ship, {false});
  EXPECT_EQ(ship->hSpeed, -5.0f);
  EXPECT_EQ(ship->vSpeed, 1.0f);
  // Free all round: the advanced bounce leaves the direction alone.
  ship->SetPosition(0, 200);
  ship->SetDirection(33);
  Call("move_bounce_all", ship, {true});
  EXPECT_FLOAT_EQ(ship->direction, 33.0f);
}

TEST_P(GameBuiltinsTest, MoveRandomStaysOnTheSnapGridAndCopesWithARoomItsSize) {
  room_.width = 320;
  room_.height = 240;
  CInstance* ship = Place(kShip, 0, 0);
  for (int i = 0; i < 20; ++i) {
    Call("move_random", ship, {32, 0});
    EXPECT_EQ(std::fmod(ship->x, 32.0f), 0.0f) << ship->x;
    EXPECT_GE(ship->x, 0.0f);
    EXPECT_LE(ship->x + 16, 320.0f);
  }
  room_.width = room_.height = 16;  // exactly the ship's size: a range of width 0
  Call("move_random", ship, {0, 0});
  EXPECT_EQ(ship->x, 0.0f);
  EXPECT_EQ(ship->y, 0.0f);
}

TEST_P(GameBuiltinsTest, PathBuiltinsOfThePlannerNeedAnExistingPath) {
  CallResult result = Call("mp_grid_path", nullptr, {0, 7, 0, 0, 10, 10, false});
  EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
  EXPECT_NE(std::string(GetLastErrorText()).find("Trying to assign to a non-existing path."), std::string::npos);
}

TEST_P(GameBuiltinsTest, PositionMeetingTestsTheExactPoint) {
  CInstance* ship = Place(kShip, 11, 0);  // covers x from 11
  EXPECT_EQ(Call("position_meeting", nullptr, {10.7, 3.2, kShip}).Kind(), KIND_BOOL);
  EXPECT_EQ(Real("position_meeting", nullptr, {10.7, 3.2, kShip}), 0.0) << "10.7 lies left of the box";
  EXPECT_EQ(Real("position_meeting", nullptr, {11.2, 3.2, kShip}), 1.0);
  EXPECT_EQ(Real("position_meeting", ship, {11.2, 3.2, SELECT_SELF}), 1.0);
  EXPECT_EQ(Real("position_meeting", nullptr, {11.2, 3.2, kWall}), 0.0) << "no walls";
}

TEST_P(GameBuiltinsTest, ActivationBuiltinsListTheirChangesForTheEndOfThePhase) {
  CInstance* self = Place(kShip, 0, 0);
  CInstance* near = Place(kShip, 10, 10);
  CInstance* far = Place(kWall, 100, 100);
  Call("instance_deactivate_all", self, {true});
  EXPECT_FALSE(self->IsDeactivated()) << "notme";
  EXPECT_TRUE(near->IsDeactivated());
  EXPECT_TRUE(far->IsDeactivated());
  EXPECT_TRUE(room_.activeInstances.Contains(far)) << "the lists change after the phase";
  room_.ApplyActivationChanges();
  ActivationChangeList.Clear();
  EXPECT_TRUE(room_.deactivatedInstances.Contains(far));

  // Inside false: the instances wholly outside the region come back.
  Call("instance_activate_region", self, {0, 0, 50, 50, false});
  EXPECT_FALSE(far->IsDeactivated());
  EXPECT_TRUE(near->IsDeactivated());
  room_.ApplyActivationChanges();
  ActivationChangeList.Clear();

  CallResult keep = MakeNumberArray({double(kWall)});
  CallResult none = MakeNumberArray({});
  Call("instance_activate_all", self, {});
  room_.ApplyActivationChanges();
  ActivationChangeList.Clear();
  // Everything overlaps the region; the wall is kept by its object.
  Call("instance_deactivate_region_special", self, {0, 0, 500, 500, true, true, Arg(keep.value()), Arg(none.value())});
  EXPECT_FALSE(far->IsDeactivated());
  EXPECT_TRUE(near->IsDeactivated());
  EXPECT_FALSE(self->IsDeactivated());
  room_.ApplyActivationChanges();
  ActivationChangeList.Clear();
}

INSTANTIATE_TEST_SUITE_P(TreeOnAndOff, GameBuiltinsTest, ::testing::Bool());

TEST(GameRoomBuiltinsTest, TransitionsAreStubs) {
  int index = -1;
  if (!FindFunctionIndex("transition_define", &index)) RegisterGameFunctions();
  EXPECT_EQ(CallBuiltin("transition_define", {1, 2}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("transition_exists", {1}).Real(), -1.0);
}

// --- Geometry ---------------------------------------------------------------------

TEST(GameGeometryTest, PointAndRectangleTests) {
  // Triangle (0, 0), (10, 0), (0, 10).
  const struct {
    float px, py;
    bool inside;
  } points[] = {{2, 2, true}, {5, 0, true} /* edge 1-2 */, {5, 5, false} /* edge 2-3 */, {-1, 1, false},
                {0, 0, true}};
  for (const auto& p : points) {
    EXPECT_EQ(PointInTriangle(p.px, p.py, 0, 0, 10, 0, 0, 10), p.inside) << p.px << "," << p.py;
  }
  EXPECT_FALSE(PointInTriangle(1, 1, 0, 0, 5, 5, 10, 10)) << "a flat triangle holds nothing";

  EXPECT_EQ(RectangleInRectangle(2, 2, 4, 4, 0, 0, 10, 10), 1);
  EXPECT_EQ(RectangleInRectangle(8, 8, 12, 12, 0, 0, 10, 10), 2);
  EXPECT_EQ(RectangleInRectangle(-5, 4, 15, 6, 0, 0, 10, 10), 2) << "crossing without a corner inside";
  EXPECT_EQ(RectangleInRectangle(10, 10, 12, 12, 0, 0, 10, 10), 2) << "touching corners overlap";
  EXPECT_EQ(RectangleInRectangle(11, 0, 12, 2, 10, 10, 0, 0), 0) << "destination given reversed";

  EXPECT_EQ(RectangleInCircle(-1, -1, 1, 1, 0, 0, 5), 1);
  EXPECT_EQ(RectangleInCircle(3, 3, 8, 8, 0, 0, 5), 2);
  EXPECT_EQ(RectangleInCircle(4, 4, 8, 8, 0, 0, 5), 0);

  EXPECT_EQ(RectangleInTriangle(1, 1, 2, 2, 0, 0, 10, 0, 0, 10), 1);
  EXPECT_EQ(RectangleInTriangle(4, 4, 8, 8, 0, 0, 10, 0, 0, 10), 2);
  EXPECT_EQ(RectangleInTriangle(-2, -1, 20, 20, 0, 0, 10, 0, 0, 10), 2) << "the triangle inside the rectangle";
  EXPECT_EQ(RectangleInTriangle(5, 5, 10, 10, 0, 0, 10, 0, 0, 10), 0) << "touching the hypotenuse only";
  EXPECT_EQ(RectangleInTriangle(-5, 0, -1, 5, 0, 0, 10, 0, 0, 10), 0);
}

TEST(GameGeometryTest, MotionPointDirectionTurnsCounterClockwiseWithYDown) {
  EXPECT_EQ(MotionPointDirection(0, 0, 0, 5), 270.0f);
  EXPECT_EQ(MotionPointDirection(0, 0, 0, -5), 90.0f);
  EXPECT_EQ(MotionPointDirection(0, 0, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(MotionPointDirection(0, 0, 10, -10), 45.0f);
  EXPECT_FLOAT_EQ(MotionPointDirection(0, 0, 10, 10), 315.0f);
}

}  // namespace
