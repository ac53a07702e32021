// The drag-and-drop action built-ins: the relative flag, motion, instances,
// alarms and time lines, tests, the counters and their "no more" events,
// and the action particle slots.
#include "runtime/Function/ActionSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Base/Random.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Game.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/CollisionTestSupport.h"

namespace {

using collisiontest::CollisionFixture;

constexpr int32_t kShip = 0;
constexpr int32_t kWall = 1;
constexpr int32_t kListener = 2;

class ActionBuiltinsTest : public CollisionFixture {
 protected:
  static void SetUpTestSuite() {
    InitBuiltinVariables();
    int index = -1;
    if (!FindFunctionIndex("action_move", &index)) InitTSLFunctions();
  }

  void SetUp() override {
    CollisionFixture::SetUp();
    BoxObject(kShip, "obj_ship");
    BoxObject(kWall, "obj_wall").flags |= OBJECT_SOLID;
    listener_ = &MakeObject(kListener, "obj_listener");
    Prepare();
    ResetErrorState();
    ActionRelativeFlag = false;
    room_.width = 640;
    room_.height = 480;
    SeedRandom(11);
  }
  void TearDown() override {
    ActionRelativeFlag = false;
    ResetErrorState();
    CollisionFixture::TearDown();
  }

  CallResult Call(const char* name, CInstance* self, std::initializer_list<Arg> args) {
    return CallBuiltinAs(self, self, name, args);
  }
  CGameObject* listener_ = nullptr;

  double Var(CInstance* self, const char* name, int32_t index = ARRAY_INDEX_NONE) {
    return action::ReadVariable(self, name, index);
  }
};

TEST_F(ActionBuiltinsTest, EveryActionIsRegisteredWithItsArgumentCount) {
  const struct {
    const char* name;
    int32_t argc;
  } expected[] = {{"action_move", 2},          {"action_path", 4},           {"action_create_object_random", 6},
                  {"action_execute_script", 6}, {"action_set_caption", 6},   {"action_highscore_show", 11},
                  {"action_partemit_stream", 3}, {"action_sleep", 2},        {"action_highscore", 0}};
  for (const auto& e : expected) {
    int index = -1;
    ASSERT_TRUE(FindFunctionIndex(e.name, &index)) << e.name;
    EXPECT_EQ(BuiltinFunctionAt(index).argc, e.argc) << e.name;
  }
  int actions = 0;
  for (int i = 0; i < BuiltinFunctionCount(); ++i) {
    if (std::string(BuiltinFunctionAt(i).name).rfind("action_", 0) == 0) ++actions;
  }
  EXPECT_EQ(actions, 136);
}

TEST_F(ActionBuiltinsTest, TheRelativeFlagAddsToPositionsAndValues) {
  CInstance* ship = Place(kShip, 100, 50);
  Call("action_set_hspeed", ship, {3});
  Call("action_move_to", ship, {10, 20});
  EXPECT_EQ(ship->x, 10);
  EXPECT_EQ(Var(ship, "hspeed"), 3);
  Call("action_set_relative", ship, {1});
  Call("action_set_hspeed", ship, {2});
  Call("action_move_to", ship, {10, 20});
  EXPECT_EQ(Var(ship, "hspeed"), 5);
  EXPECT_EQ(ship->x, 20);
  EXPECT_EQ(ship->y, 40);
  Call("action_set_gravity", ship, {90, 0.5});
  EXPECT_EQ(Var(ship, "gravity_direction"), 270 + 90);
  EXPECT_EQ(Var(ship, "gravity"), 0.5);
}

TEST_F(ActionBuiltinsTest, MoveReadsItsNineCellCode) {
  CInstance* ship = Place(kShip, 100, 100);
  ship->speed = 4;
  ship->direction = 30;
  Call("action_move", ship, {"000000000", 7});
  EXPECT_EQ(ship->speed, 4) << "no cell set: nothing changes, not even the speed";
  Call("action_move", ship, {"000010000", 7});
  EXPECT_EQ(ship->speed, 0);
  EXPECT_EQ(ship->direction, 0);
  const struct {
    const char* code;
    float direction;
  } cells[] = {{"100000000", 225}, {"000001000", 0}, {"000000010", 90}, {"000000001", 45}};
  for (const auto& c : cells) {
    Call("action_move", ship, {c.code, 6});
    EXPECT_EQ(ship->direction, c.direction) << c.code;
    EXPECT_EQ(ship->speed, 6) << c.code;
  }
  Call("action_move", ship, {"0001", 6});
  EXPECT_EQ(std::string(GetLastErrorText()).find("Wrong argument to action_move().") != std::string::npos, true);
}

TEST_F(ActionBuiltinsTest, MoveRandomFindsAFreePlaceInsideTheRoomOrStays) {
  CInstance* ship = Place(kShip, 5, 5);
  Call("action_move_random", ship, {32, 32});
  EXPECT_EQ(int(ship->x) % 32, 0);
  EXPECT_EQ(int(ship->y) % 32, 0);
  EXPECT_LE(ship->x + 16, 640);
  EXPECT_LE(ship->y + 16, 480);
  // A room full of wall: every try collides, the ship stays.
  CInstance* wall = Place(kWall, 0, 0);
  wall->imageXScale = 40;
  wall->imageYScale = 30;
  wall->ComputeBoundingBox(true);
  ship->SetPosition(700, 700);
  Call("action_move_random", ship, {0, 0});
  EXPECT_EQ(ship->x, 700);
  EXPECT_EQ(ship->y, 700);
}

TEST_F(ActionBuiltinsTest, CreateObjectSetsMotionBeforeEventsAndReportsMissingObjects) {
  CInstance* ship = Place(kShip, 100, 100);
  Call("action_set_relative", ship, {1});
  Call("action_create_object_motion", ship, {kListener, 10, 0, 4, 90});
  CInstance* made = nullptr;
  for (CInstance* i = room_.activeInstances.first; i != nullptr; i = i->roomNext)
    if (i->objectIndex == kListener) made = i;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->x, 110);
  EXPECT_EQ(made->speed, 4);
  EXPECT_EQ(made->direction, 90);
  ResetErrorState();
  Call("action_create_object_random", ship, {77, 78, 79, 80, 0, 0});
  EXPECT_STREQ(GetLastErrorText(), "") << "four missing objects: nothing and no report";
  Call("action_create_object", ship, {77, 0, 0});
  EXPECT_NE(std::string(GetLastErrorText()).find("Creating instance for non-existing object: 77"), std::string::npos);
}

TEST_F(ActionBuiltinsTest, AlarmsAndTimeLinesFollowTheirRows) {
  CInstance* ship = Place(kShip, 0, 0);
  Call("action_set_alarm", ship, {30, 2});
  EXPECT_EQ(Var(ship, "alarm", 2), 30);
  Call("action_set_relative", ship, {1});
  Call("action_set_alarm", ship, {5, 2});
  EXPECT_EQ(Var(ship, "alarm", 2), 35);
  Call("action_set_alarm", ship, {5, 3});
  EXPECT_EQ(Var(ship, "alarm", 3), 5) << "an unset alarm (-1) is not added";
  Call("action_set_timeline_position", ship, {5});
  EXPECT_EQ(Var(ship, "timeline_position"), 4) << "no time-line state: the current value is -1";
  Call("action_set_relative", ship, {0});
  Call("action_timeline_set", ship, {0, 12, 1, 1});
  EXPECT_EQ(Var(ship, "timeline_position"), 12);
  EXPECT_EQ(Var(ship, "timeline_running"), 0) << "hold 1 leaves it stopped";
  EXPECT_EQ(Var(ship, "timeline_loop"), 1);
  Call("action_timeline_start", ship, {});
  EXPECT_EQ(Var(ship, "timeline_running"), 1);
  Call("action_timeline_stop", ship, {});
  EXPECT_EQ(Var(ship, "timeline_position"), 0);
  EXPECT_EQ(Var(ship, "timeline_running"), 0);
}

TEST_F(ActionBuiltinsTest, TestsAnswerOneOrZero) {
  CInstance* ship = Place(kShip, 64.0005f, 32);
  Place(kWall, 100, 32);
  const struct {
    const char* name;
    std::vector<Arg> args;
    double expected;
  } cases[] = {
      {"action_if_aligned", {0, 0}, 1},
      {"action_if_aligned", {32, 0}, 1},
      {"action_if_aligned", {30, 0}, 0},
      {"action_if_dice", {1}, 1},
      {"action_if_dice", {0}, 1},
      {"action_if_variable", {3, 4, 1}, 1},
      {"action_if_variable", {3, 4, 4}, 0},
      {"action_if_variable", {"a", "a", 0}, 1},
      {"action_if_number", {kWall, 1, 0}, 1},
      {"action_if_number", {kWall, 2, 1}, 1},
      {"action_if_object", {kWall, 90, 32}, 1},
      {"action_if_object", {kWall, 0, 32}, 0},
      {"action_if_collision", {90, 32, 0}, 1},
      {"action_if_empty", {90, 32, 1}, 0},
      {"action_if_empty", {0, 200, 0}, 1},
  };
  for (const auto& c : cases) {
    CallResult result = CallBuiltinWith(c.name, c.args.data(), c.args.size(), ship, ship);
    EXPECT_EQ(result.Real(), c.expected) << c.name;
  }
  int dice = 0;
  for (int i = 0; i < 4000; ++i) dice += int(Call("action_if_dice", ship, {2}).Real());
  EXPECT_NEAR(dice / 4000.0, 1001.0 / 2000.0, 0.04);
}

TEST_F(ActionBuiltinsTest, CountersFireTheirEventOnceWhenTheyRunOut) {
  int livesEvents = 0, healthEvents = 0;
  eventtest::Actions()[0] = [&](CInstance*, CInstance*) { ++livesEvents; };
  eventtest::Actions()[1] = [&](CInstance*, CInstance*) { ++healthEvents; };
  eventtest::AddHandler(*listener_, ev_other, ev_no_more_lives, 0);
  eventtest::AddHandler(*listener_, ev_other, ev_no_more_health, 1);
  Prepare();
  CInstance* listener = Place(kListener, 0, 0);
  action::WriteVariable(nullptr, "lives", 1);
  action::WriteVariable(nullptr, "health", 50);
  Call("action_set_life", listener, {0});
  Call("action_set_life", listener, {-1});
  EXPECT_EQ(livesEvents, 1) << "from 1 to 0 fires, from 0 to -1 does not";
  Call("action_set_relative", listener, {1});
  Call("action_set_health", listener, {-100});
  EXPECT_EQ(healthEvents, 1);
  EXPECT_EQ(Var(nullptr, "health"), -50);
  action::WriteVariable(nullptr, "score", 10);
  Call("action_set_score", listener, {5});
  EXPECT_EQ(Call("action_if_score", listener, {15, 0}).Real(), 1);
  EXPECT_EQ(Call("action_if_score", listener, {20, 1}).Real(), 1);
}

TEST_F(ActionBuiltinsTest, TheRelativeFlagDoesNotOutliveItsEvent) {
  int seen = -1;
  eventtest::Actions()[0] = [&](CInstance* self, CInstance*) {
    seen = ActionRelativeFlag;
    CallBuiltinAs(self, self, "action_set_relative", {1});
  };
  eventtest::AddHandler(*listener_, ev_step, 0, 0);
  Prepare();
  CInstance* listener = Place(kListener, 0, 0);
  ActionRelativeFlag = true;
  PerformInstanceEvent(listener, listener, ev_step, 0);
  EXPECT_EQ(seen, 0) << "cleared before the event's code";
  EXPECT_TRUE(ActionRelativeFlag) << "and restored after it";
  ActionRelativeFlag = false;
  PerformInstanceEvent(listener, listener, ev_step, 0);
  EXPECT_EQ(seen, 0);
}

TEST_F(ActionBuiltinsTest, EmittersMustBeCreatedBeforeTheyEmit) {
  CInstance* ship = Place(kShip, 0, 0);
  Call("action_partsyst_create", ship, {0});
  Call("action_parttype_create", ship, {0, 1, -1, 1, 1, 0});
  Call("action_partemit_burst", ship, {3, 0, 5});
  EXPECT_NE(std::string(GetLastErrorText()).find("The particle emitter must first be created."), std::string::npos);
  ResetErrorState();
  Call("action_partemit_create", ship, {3, 0, 0, 10, 0, 10});
  Call("action_partemit_burst", ship, {3, 0, 5});
  EXPECT_STREQ(GetLastErrorText(), "");
  Call("action_partsyst_destroy", ship, {});
}

}  // namespace
