// The enemy side of a mission on the compiled game's own objects: the enemy
// bullet's hit on the jet, a gun jet shot down, the objective's victory and
// survival defeat, the global AI's attacker picks and the boss bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Function/Function_Random.h"
#include "runtime/Room/Room.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"

void tsl_Object_ob_enemy0_bullet_Collision_ob_player(CInstance* self, CInstance* other);
void tsl_Object_ob_enemy0_Collision_ob_player_bullet(CInstance* self, CInstance* other);
void tsl_Object_ob_objective_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_globalai_Alarm_0(CInstance* self, CInstance* other);
void tsl_Object_boss_minimal_template_Step_0(CInstance* self, CInstance* other);

using namespace game;

namespace {

std::string Text(const Value& value) {
  char* text = ValueToAllocatedText(value.Raw());
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

class GameEnemiesTest : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
  }

  void SetUp() override {
    ObjectFixture::SetUp();
    // The events' code indices are checked against the compiled table.
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    ASSERT_TRUE(LoadObjects(datawriter::DescribeCompiledObjects()));
    room.width = 4000;
    room.height = 2000;
    SetCurrentRoom(&room);
    runner = Make(ob_enemy4_olld, 0, 0);  // an object with no code runs the test's code
    frame.emplace("tsl_test", runner, runner);
    Instance self(runner);
    for (Slot name : {v::duel_rival_kills, v::won, v::objective_progress, v::objective_goal, v::duel_player_kills, v::s_stat_kills,
                      v::newgameplus, v::debug_collectstats, v::autoroll, v::dfx_stage, v::player_hp_finished}) {
      global[name] = 0;
    }
    for (Slot volume : {v::sys_sfx_volume, v::sys_bgm_volume, v::sys_menu_volume}) global[volume] = 1;
    global[v::bgm_sg] = -1;
    game_rules_test::StartGameRules();
    // The start-up makes the shared particle systems and types.
    for (Slot system : {v::ps_explosionback1, v::ps_explosionback2, v::ps_watersplash_alt}) global[system] = part_system_create();
    for (Slot type : {v::pt_explosionback1, v::pt_explosionback2, v::pt_watersplash_alt, v::pt_thrusteff}) {
      global[type] = part_type_create();
    }
    global[v::dfx_stage] = -1;
    // No particle systems: the explosions' particles go nowhere.
    for (Slot particles : {v::psexplos, v::ptexplos, v::ptexplos2, v::ptexplos3}) global[particles] = -1;
    global[v::less_explosion] = 0;
    global[v::gui_720p] = 0;
    global[v::quiet_explosion_timer] = -1;
    global[v::player_hp_finished] = 100;
    global[v::objective] = "none";
    global[v::location] = "desert";
    // A won objective makes the results screen, which reads the score state
    // a mission room's score object leaves.
    for (Slot score : {v::score_base, v::score_combo, v::score_counterattack, v::score_accuracy, v::score_weapon,
                       v::score_timebonus, v::score_type, v::final_score, v::sys_os}) {
      global[score] = 0;
    }
    global[v::final_rank] = 6;
    global[v::crank][0] = 0;
    global[v::player_hp_max] = 100;
  }

  void TearDown() override {
    frame.reset();
    while (room.activeInstances.first != nullptr) DestroyInstance(room.activeInstances.first, &room.activeInstances);
    SetCurrentRoom(nullptr);
    ObjectFixture::TearDown();
  }

  CInstance* Make(Object object, double x, double y) {
    const Value made = game::instance_create(x, y, object);
    return FindInstanceById(made.Int());
  }

  // A player jet that can be hit.
  CInstance* Player(double x = 0, double y = 0) {
    CInstance* jet = Make(ob_player, x, y);
    Instance p(jet);
    p[v::hp] = 100;
    p[v::hit] = 0;
    p[v::roll_mode] = 0;
    p[v::dash_invinci_timer] = -1;
    p[v::nerability_mode] = 0;
    p[v::dead] = 0;
    p[v::started] = 1;
    p[v::roll_cooldown] = 10;
    p[v::aftrbrn_mode] = 0;
    return jet;
  }

  int Count(Object object) { return game::instance_number(object).Int(); }

  CRoom room;
  CInstance* runner = nullptr;
  std::optional<Frame> frame;
};

TEST_F(GameEnemiesTest, AnEnemyBulletHurtsOnlyAJetThatCanBeHitAfterItsTenthStep) {
  struct Case {
    const char* name;
    int roll, dash, nerability, lifetime;
    bool hits;
  } cases[] = {
      {"a jet that can be hit", 0, -1, 0, 11, true},
      {"a young bullet passes through", 0, -1, 0, 10, false},
      {"a rolling jet", 1, -1, 0, 30, false},
      {"dash invincibility", 0, 5, 0, 30, false},
      {"invulnerable", 0, -1, 1, 30, false},
  };
  for (const Case& c : cases) {
    CInstance* jet = Player();
    Instance p(jet);
    p[v::roll_mode] = c.roll;
    p[v::dash_invinci_timer] = c.dash;
    p[v::nerability_mode] = c.nerability;
    global[v::last_hit_source] = "";
    CInstance* bullet = Make(ob_enemy0_bullet, 0, 0);
    Instance b(bullet);
    EXPECT_EQ(b[v::dmg].Real(), 10) << c.name;
    b[v::lifetime] = c.lifetime;
    tsl_Object_ob_enemy0_bullet_Collision_ob_player(bullet, jet);
    EXPECT_EQ(p[v::hp].Real(), c.hits ? 90 : 100) << c.name;
    EXPECT_EQ(Text(global[v::last_hit_source]), c.hits ? "bullet" : "") << c.name;
    EXPECT_EQ(bullet->IsDestroyed(), c.hits) << c.name;
    DestroyInstance(jet, &room.activeInstances);
  }
}

TEST_F(GameEnemiesTest, APlayerBulletKillingAGunJetScoresCountsAndExplodes) {
  Player(0, 0);
  global[v::objective] = "destroy";
  global[v::objective_goal] = 10;
  Make(ob_objective, 0, 0);
  CInstance* jet = Make(ob_enemy0, 100, 100);
  Instance e(jet);
  EXPECT_EQ(e[v::hp].Real(), 30);
  EXPECT_EQ(Text(e[v::last_damage_source]), "generic");
  EXPECT_EQ(e[v::score_kill_bonus].Real(), 150);
  EXPECT_TRUE(game::instance_exists(e[v::tf]));
  e[v::crash_index] = 0;

  CInstance* shot = Make(ob_player_bullet, 100, 100);
  Instance s(shot);
  s[v::dmg] = 20;
  s[v::owner] = 0;
  s[v::damage_source] = "bullet";
  // The first hit leaves 10 hp; the second takes it below 0.
  tsl_Object_ob_enemy0_Collision_ob_player_bullet(jet, shot);
  EXPECT_EQ(e[v::hp].Real(), 10);
  EXPECT_EQ(e[v::hit].Real(), 1);
  EXPECT_EQ(Count(ob_explosion), 0);
  const Value finder = e[v::tf];
  tsl_Object_ob_enemy0_Collision_ob_player_bullet(jet, shot);
  EXPECT_EQ(Text(e[v::last_damage_source]), "bullet");
  EXPECT_EQ(global[v::duel_player_kills].Real(), 1);
  EXPECT_EQ(global[v::s_stat_kills].Real(), 1);  // sc_add_score counted the kill
  EXPECT_EQ(global[v::objective_progress].Real(), 1);
  EXPECT_EQ(Count(ob_explosion), 1);
  EXPECT_FALSE(game::instance_exists(finder));
  EXPECT_EQ(Count(ob_camera_faketarget), 0);  // not the mission's last kill
}

TEST_F(GameEnemiesTest, AKillWithoutAPlayerJetStillDiesWithoutShakingTheCamera) {
  global[v::objective] = "destroy";
  global[v::objective_goal] = 1;
  CInstance* jet = Make(ob_enemy0, 100, 100);
  Instance e(jet);
  e[v::hp] = -1;
  e[v::should_explode] = 1;
  CInstance* shot = Make(ob_player_bullet, 100, 100);
  Instance s(shot);
  s[v::dmg] = 1;
  s[v::owner] = 1;
  s[v::damage_source] = "railgun";
  tsl_Object_ob_enemy0_Collision_ob_player_bullet(jet, shot);
  EXPECT_EQ(global[v::duel_rival_kills].Real(), 1);
  // Without an objective instance the kill is not counted, so it is not
  // the mission's last.
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  EXPECT_EQ(Count(ob_camera_faketarget), 0);
  EXPECT_EQ(Count(ob_explosion), 1);
}

TEST_F(GameEnemiesTest, DestroyObjectiveRunsTheVictoryStepThenWinsOnThe121stFrame) {
  for (double hpFinished : {14.0, 15.0}) {
    CInstance* jet = Player();
    global[v::objective] = "destroy";
    global[v::objective_goal] = 3;
    global[v::player_hp_finished] = hpFinished;
    CInstance* objective = Make(ob_objective, 0, 0);
    Instance o(objective);
    global[v::objective_progress] = 3;
    for (int frameNumber = 1; frameNumber <= 120; ++frameNumber) {
      tsl_Object_ob_objective_Step_0(objective, objective);
      ASSERT_EQ(o[v::winTimer].Real(), 120 - frameNumber);
    }
    EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
    EXPECT_NEAR(global[v::bgm_won_mod].Real(), 1 - 120 * 0.005, 1e-9);
    EXPECT_FALSE(global[v::won]);
    EXPECT_EQ(Count(ob_victoryscreen), 0);
    // The 121st frame: winTimer goes below 0 and the finish runs.
    tsl_Object_ob_objective_Step_0(objective, objective);
    EXPECT_TRUE(global[v::won]) << hpFinished;
    EXPECT_EQ(Count(ob_victoryscreen), 1);
    EXPECT_EQ(objective->alarms[0], 2);
    DestroyInstance(objective, &room.activeInstances);
    DestroyInstance(jet, &room.activeInstances);
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i->objectIndex == ob_victoryscreen.number) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }
}

TEST_F(GameEnemiesTest, ASurvivalKillHandsTheDefeatMessageAndStartsTheEndingOnce) {
  Player();
  CInstance* defeat = Make(ob_defeat, 0, 0);
  Make(lang, 0, 0);
  lang[v::defeat_survival] = "Ruv Adediro jet destroyed.";
  global[v::objective] = "survival";
  global[v::objective_goal] = 100;
  CInstance* objective = Make(ob_objective, 0, 0);
  global[v::duel_player_kills] = 1;
  tsl_Object_ob_objective_Step_0(objective, objective);
  Instance d(defeat);
  EXPECT_EQ(Text(d[v::message]), "Ruv Adediro jet destroyed.");
  EXPECT_EQ(d[v::trigger].Real(), 1);
  EXPECT_EQ(ob_player[v::dead].Real(), 1);  // the slow-motion ending ran
  EXPECT_EQ(ob_player[v::outro].Real(), 1);
  EXPECT_FALSE(global[v::won]);
}

TEST_F(GameEnemiesTest, GlobalAiSendsTheNearestEnemiesAndWaitsFiveToEightSeconds) {
  Player(0, 0);
  std::vector<CInstance*> enemies;
  for (int n = 0; n < 6; ++n) enemies.push_back(Make(ob_enemy0, 100 + 200 * n, 0));
  CInstance* director = Make(ob_globalai, 0, 0);
  const struct {
    const char* name;
    double attackers, healthBonus;
    bool newGamePlus;
    int marked;
  } cases[] = {
      {"defaults: heat 2, three attackers", 2, 0, false, 3},
      {"health bonus: two attackers", 2, 1, false, 2},
      {"no attackers asked: heat clamps to 1", 0, 0, false, 2},
      {"new game plus: two more", 2, 0, true, 5},
  };
  std::vector<int> periods;
  for (const auto& c : cases) {
    global[v::ai_attackers] = c.attackers;
    global[v::ai_health_bonus] = c.healthBonus;
    global[v::newgameplus] = c.newGamePlus;
    for (CInstance* enemy : enemies) {
      Instance e(enemy);
      e[v::target_rand] = 1;
    }
    tsl_Object_ob_globalai_Alarm_0(director, director);
    for (size_t n = 0; n < enemies.size(); ++n) {
      const bool attacker = int(n) < c.marked;
      EXPECT_EQ(Instance(enemies[n])[v::forced_engage].Real(), attacker ? 1 : 0) << c.name << " enemy " << n;
      EXPECT_EQ(Instance(enemies[n])[v::target_rand].Real(), attacker ? 0 : 1) << c.name << " enemy " << n;
    }
    periods.push_back(director->alarms[0]);
  }
  for (int n = 0; n < 40; ++n) {
    tsl_Object_ob_globalai_Alarm_0(director, director);
    periods.push_back(director->alarms[0]);
  }
  for (int period : periods) EXPECT_TRUE(period == 300 || period == 360 || period == 420 || period == 480) << period;
}

TEST_F(GameEnemiesTest, TheBossBarHalvesItsGapToHpAndStopsAtZero) {
  CInstance* boss = Make(boss_minimal_template, 0, 0);
  Instance b(boss);
  EXPECT_EQ(global[v::boss_hp].Real(), 7000);
  EXPECT_EQ(global[v::boss_hp_prev].Real(), 7000);
  EXPECT_EQ(global[v::boss_hit].Real(), 0);
  b[v::hp] = 6000;
  b[v::hp_prev_timer] = 60;
  for (double shown : {6500.0, 6250.0, 6125.0}) {
    tsl_Object_boss_minimal_template_Step_0(boss, boss);
    EXPECT_EQ(global[v::boss_hp].Real(), shown);
    EXPECT_EQ(global[v::boss_hp_prev].Real(), 7000);  // held while the timer runs
  }
  b[v::hp] = 9000;  // a rise never lifts the bar
  tsl_Object_boss_minimal_template_Step_0(boss, boss);
  EXPECT_EQ(global[v::boss_hp].Real(), 6125);
  b[v::hp] = -500;
  for (int n = 0; n < 100; ++n) tsl_Object_boss_minimal_template_Step_0(boss, boss);
  EXPECT_EQ(global[v::boss_hp].Real(), 0);
  EXPECT_EQ(global[v::boss_hp_prev].Real(), 0);
}

}  // namespace
