// The arcade room's mission control: one of ten backdrops with exactly one
// cloud layer and the colour grade its rules give, the out-of-reach goal,
// the spawn table, and a new backdrop at each stage that never repeats the
// last one.
#include <set>

#include "tests/unit/MissionControlTestSupport.h"

void tsl_Object_ob_infinitegamecontroller_Other_12(CInstance* self, CInstance* other);

using namespace game;
using namespace missiontest;
using game_rules_test::Text;

namespace {

const std::set<std::string> kArcadeGrades = {"warm", "outskirts", "sunset_arcade1", "sunset_arcade2"};

class GameInfiniteModeTest : public MissionRoomFixture {
 protected:
  void SetUp() override {
    MissionRoomFixture::SetUp();
    global[v::current_mode_played] = 2;
  }
  void ClearRoom() {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i != runner && i != ground) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }
  // The grade the rules allow for a backdrop, given the arcade chance.
  void ExpectGrade(int type, double chance) {
    const std::string grade = Text(global[v::lut_override]);
    if (type == 7) {
      EXPECT_EQ(grade, "sunset");
    } else if (type == 9) {
      EXPECT_EQ(grade, "warm");
    } else if (type == 4) {
      EXPECT_TRUE(grade == "neutral" || grade == "sunset") << grade;
    } else if (chance == 0) {
      EXPECT_EQ(grade, "neutral");
    } else {
      EXPECT_EQ(kArcadeGrades.count(grade), 1u) << grade;
    }
  }
  void ExpectOneCloudLayer(int type) {
    EXPECT_EQ(Count(ob_cloudcontrol), type == 3 ? 0 : 1);
    EXPECT_EQ(Count(ob_cloudcontrol_night), type == 3 ? 1 : 0);
  }
};

TEST_F(GameInfiniteModeTest, EveryBackdropComesWithOneCloudLayerAndItsGrade) {
  for (const double chance : {0.0, 100.0}) {
    global[v::arcade_lut_chance] = chance;
    std::set<int> seen;
    for (int n = 0; n < 400 && seen.size() < 10; ++n) {
      ClearRoom();
      // Cloud layers left from before are replaced.
      Make(ob_cloudcontrol, 0, 0);
      Make(ob_cloudcontrol, 0, 0);
      Make(ob_cloudcontrol_night, 0, 0);
      global[v::boss_id] = 100;
      CInstance* control = Make(ob_roomcontrol_infinite, 0, 0);
      const int type = Instance{control}[v::background_type].Int();
      SCOPED_TRACE("backdrop " + std::to_string(type) + " chance " + std::to_string(chance));
      ASSERT_GE(type, 0);
      ASSERT_LE(type, 9);
      seen.insert(type);
      EXPECT_EQ(Instance{control}[v::background_type_old].Real(), -1);
      ExpectOneCloudLayer(type);
      ExpectGrade(type, chance);
      EXPECT_EQ(global[v::boss_id].Real(), -4);
    }
    EXPECT_EQ(seen.size(), 10u) << "every backdrop can come first";
  }
}

TEST_F(GameInfiniteModeTest, TheGoalIsOutOfReachAndTheSpawnTableHoldsTheRegularJets) {
  Make(ob_roomcontrol_infinite, 0, 0);
  EXPECT_EQ(Text(global[v::objective]), "infinite");
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  EXPECT_EQ(global[v::objective_goal].Real(), 999999999);
  EXPECT_EQ(Count(ob_objective), 1);
  EXPECT_EQ(Count(ob_enemy_spawner), 0) << "the arcade controller spawns";
  const Object types[] = {ob_enemy0, ob_enemy1, ob_enemy2, ob_enemy3, ob_enemy4, ob_enemy5, ob_enemy6, ob_enemy6};
  const double chances[] = {4, 3, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(global[v::enemy_type_num].Real(), 8);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(global[v::enemy_type][row].Int(), types[row].Number()) << row;
    EXPECT_EQ(global[v::enemy_chance][row].Real(), chances[row]) << row;
  }
  EXPECT_EQ(global[v::spawn_type].Real(), 0);
  EXPECT_EQ(global[v::enemy_max_num].Real(), 0);
  EXPECT_EQ(global[v::spawn_max].Real(), 0);
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 100);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 240);
}

TEST_F(GameInfiniteModeTest, EachStageBringsANewBackdropNeverTheOneBefore) {
  global[v::arcade_lut_chance] = 0;
  CInstance* control = Make(ob_roomcontrol_infinite, 0, 0);
  CInstance* arcade = Make(ob_infinitegamecontroller, 0, 0);
  Instance m(control);
  std::set<int> seen;
  for (int stage = 0; stage < 200; ++stage) {
    const int before = m[v::background_type].Int();
    tsl_Object_ob_infinitegamecontroller_Other_12(arcade, arcade);
    const int after = m[v::background_type].Int();
    SCOPED_TRACE("stage " + std::to_string(stage) + ": " + std::to_string(before) + " -> " + std::to_string(after));
    EXPECT_NE(after, before);
    EXPECT_EQ(m[v::background_type_old].Int(), before);
    ExpectOneCloudLayer(after);
    ExpectGrade(after, 0);
    seen.insert(after);
  }
  EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
