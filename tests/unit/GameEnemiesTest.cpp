// The enemy side of a mission on the compiled game's own objects: the enemy
// bullet's hit on the jet, a gun jet shot down, the objective's victory and
// survival defeat, the global AI's attacker picks and the boss bar.
#include <gtest/gtest.h>

#include <cmath>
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
void tsl_Object_ob_enemy1_rocket_Step_2(CInstance* self, CInstance* other);
void tsl_Object_ob_enemy_spawner_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_hackspot_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_hackspot_Draw_0(CInstance* self, CInstance* other);
void tsl_Object_ob_waypoint_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_waypoint_Draw_0(CInstance* self, CInstance* other);
void tsl_Object_ob_waypoint_timer_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_target_master_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_ground_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_escortship_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_escortship_Alarm_0(CInstance* self, CInstance* other);
void tsl_Object_ob_escortship_Collision_ob_enemy_papa(CInstance* self, CInstance* other);
void tsl_Object_ob_target_multipoint_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_target_generic_Collision_ob_player_bullet(CInstance* self, CInstance* other);
void tsl_Object_ob_target_generic_Collision_ob_player_damage_dealer(CInstance* self, CInstance* other);
void tsl_Object_ob_target_generic_Collision_ob_player_weapon_aoe_radius(CInstance* self, CInstance* other);

void tsl_Object_ob_enemy1_rocket_Collision_ob_ground(CInstance* self, CInstance* other);
void tsl_Object_ob_enemy1_rocket_Collision_ob_player_bullet(CInstance* self, CInstance* other);
void tsl_Object_ob_enemy1_rocket_Collision_ob_player_weapon_aoe_radius(CInstance* self, CInstance* other);
void tsl_Object_ob_effect_crash_Alarm_0(CInstance* self, CInstance* other);
void tsl_Object_ob_effect_crash_Collision_ob_ground(CInstance* self, CInstance* other);
void tsl_Object_ob_effect_crash_jet_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_effect_crash_jet_Collision_ob_ground(CInstance* self, CInstance* other);
void tsl_Object_ob_effect_crash_jet_Collision_ob_enemy_papa(CInstance* self, CInstance* other);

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
    for (Slot system : {v::ps_explosionback1, v::ps_explosionback2, v::ps_watersplash_alt, v::ps_crashjet_fire,
                        v::ps_crashjet_smoke}) global[system] = part_system_create();
    for (Slot type : {v::pt_explosionback1, v::pt_explosionback2, v::pt_watersplash_alt, v::pt_thrusteff,
                      v::pt_crashjet_fire, v::pt_crashjet_smoke}) {
      global[type] = part_type_create();
    }
    global[v::dfx_stage] = -1;
    // No particle systems: the explosions' particles go nowhere.
    for (Slot particles : {v::psexplos, v::ptexplos, v::ptexplos2, v::ptexplos3}) global[particles] = -1;
    global[v::less_explosion] = 0;
    global[v::gui_720p] = 0;
    global[v::quiet_explosion_timer] = -1;
    global[v::player_hp_finished] = 100;
    // The cached view and the danger warning's bands, as the start-up sets them.
    global[v::xview] = 0;
    global[v::yview] = 0;
    global[v::wview] = 1920;
    global[v::hview] = 1080;
    global[v::danger_stage] = 0;
    global[v::s_stat_rocketsshot] = 0;
    global[v::white_black_screen] = -1;
    global[v::aoe_cam_sound] = 0;
    global[v::aoe_cam_shake] = 0;
    const double bands[] = {800, 600, 400, 200};
    const Slot bandNames[] = {v::danger_stage0_radius, v::danger_stage1_radius, v::danger_stage2_radius, v::danger_stage3_radius};
    for (int n = 0; n < 4; ++n) global[bandNames[n]] = bands[n];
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
    // The jet's Create may place it for the mission start: put it back.
    p[v::x] = x;
    p[v::y] = y;
    p[v::speed] = 0;
    p[v::hit] = 0;
    // The danger control the jet makes keeps the count of near rockets.
    if (game::instance_exists(ob_dangercontrol)) ob_dangercontrol[v::near_missiles_nubmer] = 0;
    p[v::hp] = 100;
    p[v::hit] = 0;
    p[v::roll_mode] = 0;
    p[v::dash_invinci_timer] = -1;
    p[v::nerability_mode] = 0;
    p[v::dead] = 0;
    p[v::started] = 1;
    p[v::roll_cooldown] = 10;
    p[v::aftrbrn_mode] = 0;
    p[v::hack_rockets] = 0;
    p[v::roll_forced] = 0;
    p[v::outroTimer] = 1;  // the mission runs: shakes are taken
    return jet;
  }

  int Count(Object object) { return game::instance_number(object).Int(); }

  // The camera's shake request, cleared and read back.
  void ResetShake() {
    if (!game::instance_exists(ob_camera)) Make(ob_camera, 0, 0);
    ob_camera[v::shake_force] = -1;
    ob_camera[v::shake_time] = 0;
  }
  double Shake() { return Value(ob_camera[v::shake_force]).Real(); }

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
  global[v::local_achievements] = 1;
  for (double hpFinished : {14.0, 15.0}) {
    global[v::achmap] = game::ds_map_create();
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
    // Finished with less than 15 health: by a hair.
    EXPECT_EQ(!game::is_undefined(game::ds_map_find_value(global[v::achmap], "ach_byahair")), hpFinished < 15)
        << hpFinished;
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
  // A second frame does not start the ending again.
  tsl_Object_ob_objective_Step_0(objective, objective);
  EXPECT_EQ(ob_player[v::outro].Real(), 1);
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

// ---------------------------------------------------------------------------
// The enemy homing rocket

// The blast a rocket left, or null.
CInstance* Blast() { return game::instance_exists(ob_enemy_weapon_aoe_radius) ? FindInstanceById(game::instance_find(ob_enemy_weapon_aoe_radius, 0).Int()) : nullptr; }

TEST_F(GameEnemiesTest, ARocketTouchingThePlayerExplodesUnlessTheJetRollsThenMissesWithATinyBlast) {
  const struct {
    const char* name;
    int roll, nerability, autoroll, afterburner;
    bool hits;
  } cases[] = {
      {"a jet that can be hit", 0, 0, 0, 0, true},
      {"a rolling jet", 1, 0, 0, 0, false},
      {"an invulnerable jet", 0, 1, 0, 0, false},
      {"the assist rolls a jet on afterburner", 0, 0, 1, 1, false},
      {"the assist leaves a jet without afterburner", 0, 0, 1, 0, true},
  };
  for (const auto& c : cases) {
    CInstance* jet = Player(500, 500);
    Instance p(jet);
    p[v::roll_mode] = c.roll;
    p[v::nerability_mode] = c.nerability;
    p[v::roll_cooldown] = 0;
    p[v::aftrbrn_mode] = c.afterburner;
    global[v::autoroll] = c.autoroll;
    CInstance* rocket = Make(ob_enemy1_rocket, 500, 500);
    Instance r(rocket);
    EXPECT_EQ(Count(ob_marker_rocket), 1) << c.name;
    tsl_Object_ob_enemy1_rocket_Step_2(rocket, rocket);
    EXPECT_EQ(rocket->IsDestroyed(), c.hits) << c.name;
    EXPECT_EQ(r[v::am].Real(), 1) << c.name;
    if (c.hits) {
      CInstance* blast = Blast();
      ASSERT_NE(blast, nullptr) << c.name;
      Instance b(blast);
      EXPECT_EQ(b[v::dmg].Real(), 10) << c.name;
      EXPECT_EQ(b[v::aoe].Real(), 75) << c.name;
      EXPECT_EQ(b[v::eff].Real(), 2) << c.name;
      EXPECT_NEAR(b[v::image_xscale].Real(), 0.75, 1e-9) << c.name;
      EXPECT_EQ(Count(ob_marker_rocket), 0) << c.name;
      DestroyInstance(blast, &room.activeInstances);
    } else {
      EXPECT_EQ(r[v::dead_trigger].Real(), 1) << c.name;
      EXPECT_NEAR(r[v::aoe].Real(), 0.1, 1e-9) << c.name;
      // Thirty more frames fly on; the 31st after the miss ends it.
      p[v::x] = 3000;
      for (int n = 2; n <= 31; ++n) {
        tsl_Object_ob_enemy1_rocket_Step_2(rocket, rocket);
        ASSERT_EQ(rocket->IsDestroyed(), n == 31) << c.name << " frame " << n;
      }
      CInstance* blast = Blast();
      ASSERT_NE(blast, nullptr) << c.name;
      EXPECT_NEAR(Instance(blast)[v::aoe].Real(), 0.1, 1e-9) << c.name;
      DestroyInstance(blast, &room.activeInstances);
    }
    DestroyInstance(rocket, &room.activeInstances);
    DestroyInstance(jet, &room.activeInstances);
  }
}

TEST_F(GameEnemiesTest, ThreeShotsOrABlastBelowZeroBringARocketDown) {
  CInstance* rocket = Make(ob_enemy1_rocket, 100, 100);
  Instance r(rocket);
  CInstance* shot = Make(ob_player_bullet, 100, 100);
  Instance s(shot);
  s[v::dmg] = 500;  // damage does not matter: one hit point a hit
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_bullet(rocket, shot);
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_bullet(rocket, shot);
  EXPECT_EQ(r[v::hp].Real(), 1);
  EXPECT_FALSE(rocket->IsDestroyed());
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_bullet(rocket, shot);
  EXPECT_TRUE(rocket->IsDestroyed());
  EXPECT_EQ(global[v::s_stat_rocketsshot].Real(), 1);
  EXPECT_NE(Blast(), nullptr);

  // A blast centred on the rocket does 1.2 times its damage: exactly 0 left
  // keeps the rocket, below 0 ends it.
  CInstance* second = Make(ob_enemy1_rocket, 300, 300);
  CInstance* area = Make(ob_player_weapon_aoe_radius, 300, 300);
  Instance a(area);
  a[v::hitable] = 1;
  a[v::aoe] = 50;
  a[v::dmg] = 2.5;
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_weapon_aoe_radius(second, area);
  EXPECT_NEAR(Instance(second)[v::hp].Real(), 0, 1e-9);
  EXPECT_FALSE(second->IsDestroyed());
  a[v::hitable] = 0;
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_weapon_aoe_radius(second, area);
  EXPECT_FALSE(second->IsDestroyed());
  a[v::hitable] = 1;
  tsl_Object_ob_enemy1_rocket_Collision_ob_player_weapon_aoe_radius(second, area);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(global[v::s_stat_rocketsshot].Real(), 2);
}

TEST_F(GameEnemiesTest, ARocketExplodesOnLandSinksQuietlyInTheSeaAndSurfacesFromUnderWater) {
  CInstance* ground = Make(ob_ground, 0, 1800);
  for (const char* location : {"desert", "ocean"}) {
    global[v::location] = location;
    CInstance* rocket = Make(ob_enemy1_rocket, 100, 1800);
    tsl_Object_ob_enemy1_rocket_Collision_ob_ground(rocket, ground);
    EXPECT_TRUE(rocket->IsDestroyed()) << location;
    CInstance* blast = Blast();
    EXPECT_EQ(blast != nullptr, std::string(location) == "desert") << location;
    if (blast != nullptr) DestroyInstance(blast, &room.activeInstances);
  }
  // Launched under water with no ground below: it climbs 64 pixels, the
  // search for the surface stops at the room's floor, and it flies on.
  DestroyInstance(ground, &room.activeInstances);
  global[v::location] = "ocean";
  CInstance* rocket = Make(ob_enemy1_rocket, 100, 1950);
  Instance r(rocket);
  r[v::underwater] = 1;
  tsl_Object_ob_enemy1_rocket_Collision_ob_ground(rocket, rocket);
  EXPECT_FALSE(rocket->IsDestroyed());
  EXPECT_EQ(r[v::underwater].Real(), 0);
  EXPECT_LE(r[v::y].Real(), room.height);
  EXPECT_GE(r[v::y].Real(), room.height - 3);
}

TEST_F(GameEnemiesTest, WithoutAPlayerJetARocketFliesStraightWithItsWeave) {
  CInstance* rocket = Make(ob_enemy1_rocket, 1000, 1000);
  Instance r(rocket);
  r[v::direction] = 30;
  r[v::am] = 1;
  for (int n = 0; n < 20; ++n) {
    const double before = r[v::direction].Real();
    const double weave = r[v::angle_wiggle].Real();
    tsl_Object_ob_enemy1_rocket_Step_2(rocket, rocket);
    ASSERT_NEAR(r[v::direction].Real(), before + weave, 1e-4) << n;
  }
  EXPECT_FALSE(rocket->IsDestroyed());
  EXPECT_EQ(r[v::target].Real(), -4);
  // It accelerates and its speed factor stays 1.
  EXPECT_GE(r[v::spd].Real(), 10);
  EXPECT_NEAR(r[v::speed_lock].Real(), 1, 1e-9);
}

TEST_F(GameEnemiesTest, AHackedRocketBecomesAPlayerRocketWithoutExploding) {
  CInstance* jet = Player(500, 500);
  Instance p(jet);
  p[v::hack_rockets] = 1;
  p[v::roll_mode] = 1;
  global[v::pl_weapon][0][1] = 40;  // the player's rocket row, read by its Create
  global[v::pl_weapon][0][5] = 60;
  global[v::hack_module] = 0;  // the rocket passes by: no hit while the hack runs
  CInstance* rocket = Make(ob_enemy1_rocket, 530, 500);
  Instance r(rocket);
  r[v::direction] = 180;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) r[v::ArrayTrail][row][column] = 0;
  }
  r[v::ArrayTrail][0][0] = 7;
  r[v::ArrayTrail][1][2] = 9;
  int frames = 0;
  while (!rocket->IsDestroyed() && frames < 40) {
    r[v::x] = 530;  // held in range; the test runs no motion
    tsl_Object_ob_enemy1_rocket_Step_2(rocket, rocket);
    ++frames;
  }
  // Captured in frame 1; the countdown runs out and converts in frame 18.
  EXPECT_EQ(frames, 18);
  EXPECT_EQ(Blast(), nullptr);
  ASSERT_EQ(Count(ob_player_rocket), 1);
  Instance converted(FindInstanceById(game::instance_find(ob_player_rocket, 0).Int()));
  EXPECT_EQ(converted[v::dmg].Real(), 60);
  EXPECT_EQ(converted[v::hack_retarget].Real(), 1);
  EXPECT_EQ(converted[v::ArrayTrail][0][0].Real(), 7);
  EXPECT_EQ(converted[v::ArrayTrail][1][2].Real(), 9);
}

TEST_F(GameEnemiesTest, ARocketFarOutsideTheRoomIsRemovedQuietly) {
  CInstance* rocket = Make(ob_enemy1_rocket, -201, 500);
  tsl_Object_ob_enemy1_rocket_Step_2(rocket, rocket);
  EXPECT_TRUE(rocket->IsDestroyed());
  EXPECT_EQ(Blast(), nullptr);
}

// ---------------------------------------------------------------------------
// Crash effects

TEST_F(GameEnemiesTest, ADebrisPieceLaunchesOnAlarmAndSplashesOnlyInTheOcean) {
  sc_create_effect_crash(50, 60, 1, 232, 0, 0, 0, 0.03, 90, 2, 5, 0, -2, 40, 1, 1);
  CInstance* piece = FindInstanceById(Value(Instance(runner)[v::eff]).Int());  // the caller keeps the id
  Instance d(piece);
  EXPECT_EQ(d[v::speed].Real(), 0);  // still until the alarm
  tsl_Object_ob_effect_crash_Alarm_0(piece, piece);
  EXPECT_EQ(d[v::speed].Real(), 0);  // spd 2 with spd_mod -2: it only falls
  EXPECT_NEAR(d[v::gravity].Real(), 0.03, 1e-9);
  EXPECT_EQ(piece->alarms[1], 40);
  CInstance* ground = Make(ob_ground, 0, 1800);
  for (const char* location : {"desert", "ocean"}) {
    global[v::location] = location;
    CInstance* p = Make(ob_effect_crash, 10, 1800);
    tsl_Object_ob_effect_crash_Collision_ob_ground(p, ground);
    EXPECT_TRUE(p->IsDestroyed()) << location;
  }
}

TEST_F(GameEnemiesTest, AFallingWreckIgnoresGroundAndEnemiesAtFirstThenExplodesOrSinks) {
  CInstance* player = Player(0, 0);
  CInstance* ground = Make(ob_ground, 0, 1800);
  CInstance* enemy = Make(ob_enemy0, 2000, 0);
  Instance e(enemy);
  for (const char* location : {"desert", "ocean"}) {
    global[v::location] = location;
    CInstance* wreck = Make(ob_effect_crash_jet, 90, -2);  // the ground contact lowers it by 2
    Instance w(wreck);
    const double hp = e[v::hp].Real();
    for (int step = 1; step <= 10; ++step) {
      tsl_Object_ob_effect_crash_jet_Step_0(wreck, wreck);
      tsl_Object_ob_effect_crash_jet_Collision_ob_enemy_papa(wreck, enemy);
      if (step > 5) break;
      tsl_Object_ob_effect_crash_jet_Collision_ob_ground(wreck, ground);
      ASSERT_FALSE(wreck->IsDestroyed()) << location << " step " << step;
    }
    EXPECT_EQ(e[v::hp].Real(), hp);
    ResetShake();
    tsl_Object_ob_effect_crash_jet_Collision_ob_ground(wreck, ground);
    EXPECT_TRUE(wreck->IsDestroyed()) << location;
    const bool land = std::string(location) == "desert";
    EXPECT_EQ(Count(ob_explosion), land ? 1 : 0) << location;
    if (land) {
      EXPECT_GE(Shake(), 1.5 - 1e-9);  // at least the wreck's 1.5, 90 pixels from the jet
      EXPECT_GE(Count(ob_effect_crash), 3);
    }
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i->objectIndex == ob_explosion.number || i->objectIndex == ob_effect_crash.number) {
        DestroyInstance(i, &room.activeInstances);
      }
      i = next;
    }
  }
  // After its tenth step a wreck rams an enemy for 40.
  CInstance* wreck = Make(ob_effect_crash_jet, 2000, 0);
  for (int step = 1; step <= 11; ++step) tsl_Object_ob_effect_crash_jet_Step_0(wreck, wreck);
  const double hp = e[v::hp].Real();
  tsl_Object_ob_effect_crash_jet_Collision_ob_enemy_papa(wreck, enemy);
  EXPECT_EQ(e[v::hp].Real(), hp - 40);
  EXPECT_TRUE(wreck->IsDestroyed());
  (void)player;
}

// ---------------------------------------------------------------------------
// The enemy spawner

class GameSpawnerTest : public GameEnemiesTest {
 protected:
  void SetUp() override {
    GameEnemiesTest::SetUp();
    Player(2000, 600);
    Make(lang, 0, 0);
    lang[v::txt_a_wave] = "WAVE";
    lang[v::txt_a_incoming] = "INCOMING";
    lang[v::final_wave] = "FINAL WAVE";
    global[v::mission_text_last] = "";
    global[v::sys_showmode] = 0;
    // The view far away: every candidate point is off screen.
    global[v::xview] = 100000;
  }
  // Three waves of one gun jet each, no pause between enemies, one frame of
  // wait once a wave is down to no enemies.
  void WaveRules() {
    global[v::spawn_type] = 1;
    global[v::swave_wavecount] = 2;
    for (int w = 0; w < 3; ++w) {
      global[v::swave_amount][w] = 0;
      global[v::swave_type][w][0] = ob_enemy0.number;
      global[v::swave_time_min][w] = 0;
      global[v::swave_time_max][w] = 0;
      global[v::swave_threshold][w] = 0;
      global[v::swave_wait][w] = 1;
      global[v::swave_music][w] = 10 + w;
      global[v::swave_dialogue][w] = w == 1 ? Value("sheet_wave1") : Value(-1);
    }
  }
  // Removes the enemies without their death sequences.
  void ClearEnemies() { ClearObjects({ob_enemy0.number, ob_enemy1.number}); }
  void ClearObjects(std::initializer_list<int32_t> objects) {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      for (int32_t object : objects) {
        if (i->objectIndex == object) {
          DestroyInstance(i, &room.activeInstances);
          break;
        }
      }
      i = next;
    }
  }
  int Enemies() { return game::instance_number(ob_enemy_papa).Int(); }
};

TEST_F(GameSpawnerTest, WavesSpawnAnnounceAndPlayTheirDialogueInTurn) {
  WaveRules();
  // The radio call opens only in a mission not yet completed in this mode.
  global[v::current_mission_played] = 0;
  global[v::current_mode_played] = 0;
  global[v::s_mission_complete][0][0] = 0;
  CInstance* spawner = Make(ob_enemy_spawner, 0, 0);
  Instance sp(spawner);
  EXPECT_EQ(global[v::bgm_level].Real(), 10);
  std::vector<std::string> banners;
  int spawned = 0;
  for (int frameNumber = 0; frameNumber < 40; ++frameNumber) {
    tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
    // A wave's radio call holds the spawner while it plays: end it at once.
    ClearObjects({ob_inmission_dialogue.number});
    if (Enemies() > 0) {
      ++spawned;
      Instance enemy(FindInstanceById(game::instance_find(ob_enemy0, 0).Int()));
      const double distance = std::hypot(enemy[v::x].Real() - 2000, enemy[v::y].Real() - 600);
      EXPECT_GT(distance, 960);
      EXPECT_LE(enemy[v::y].Real(), room.height - 900 + 1e-6);
      ClearEnemies();
    }
    const std::string banner = Text(global[v::mission_text_last]);
    if (!banner.empty()) banners.push_back(banner);
    global[v::mission_text_last] = "";
  }
  EXPECT_EQ(spawned, 3);
  EXPECT_EQ(banners, (std::vector<std::string>{"WAVE 2/3 INCOMING", "FINAL WAVE"}));
  EXPECT_EQ(global[v::bgm_level].Real(), 12);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "sheet_wave1");
  EXPECT_EQ(sp[v::cur_w].Real(), 3);
}

TEST_F(GameSpawnerTest, AWaveWithNowhereOffScreenToSpawnWaitsInsteadOfSearchingForever) {
  WaveRules();
  CInstance* spawner = Make(ob_enemy_spawner, 0, 0);
  Instance sp(spawner);
  // A view over the whole world leaves no point off screen.
  global[v::xview] = -100000;
  global[v::yview] = -100000;
  global[v::wview] = 200000;
  global[v::hview] = 200000;
  for (int n = 0; n < 5; ++n) tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
  EXPECT_EQ(Enemies(), 0);
  EXPECT_EQ(sp[v::cur_a].Real(), 0);
  global[v::xview] = 100000;
  global[v::yview] = 100000;
  tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
  EXPECT_EQ(Enemies(), 1);
  EXPECT_EQ(sp[v::cur_a].Real(), 1);
}

TEST_F(GameSpawnerTest, RandomModeSpawnsTheStartNumberAtOnceThenByTimerUpToItsCaps) {
  global[v::spawn_type] = 0;
  global[v::spawn_timer_min] = 5;
  global[v::spawn_timer_max] = 5;
  global[v::spawn_max] = 4;
  global[v::enemy_max_num] = 10;
  global[v::enemy_start_num] = 3;
  global[v::enemy_type_num] = 2;
  global[v::enemy_type][0] = ob_enemy0.number;
  global[v::enemy_chance][0] = 0;  // weight 0: never chosen before a heavier entry
  global[v::enemy_type][1] = ob_enemy1.number;
  global[v::enemy_chance][1] = 1;
  CInstance* spawner = Make(ob_enemy_spawner, 0, 0);
  Instance sp(spawner);
  std::vector<int> counts;
  for (int n = 0; n < 10; ++n) {
    tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
    counts.push_back(Enemies());
  }
  // Three at once on three frames, the fourth when the timer of 5 has run
  // down, then the total is used up.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 3, 4, 4}));
  EXPECT_EQ(Count(ob_enemy0), 0);
  EXPECT_EQ(sp[v::spawn_num_left].Real(), 0);

  // A tied rival duel keeps spawning past the total; an empty list spawns
  // nothing but still counts.
  ClearEnemies();
  global[v::objective] = "rivalduel";
  global[v::enemy_type_num] = 0;
  sp[v::timer] = 0;
  tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
  EXPECT_EQ(sp[v::spawn_num_left].Real(), -1);
  EXPECT_EQ(Enemies(), 0);
  global[v::duel_player_kills] = 1;
  sp[v::timer] = 0;
  tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
  EXPECT_EQ(sp[v::spawn_num_left].Real(), -1);
}

// ---------------------------------------------------------------------------
// Hack point, waypoints and training targets

TEST_F(GameEnemiesTest, AHackPointFillsByDistanceBandAndAdvancesTheObjectiveWhenFull) {
  const struct {
    const char* name;
    double distance, module;
    int frames, signal;
  } cases[] = {
      // hack_time 8: 480 frames of full rate.
      {"innermost band with the module", 0, 1, 384, 3},
      {"outermost band without it", 100, 0, 686, 0},
      {"exactly at 0.9 r: the second band", 90, 0, 600, 1},
  };
  for (const auto& c : cases) {
    global[v::objective_progress] = 0;
    CInstance* jet = Player(1000 + c.distance, 1000);
    Instance p(jet);
    global[v::hack_module] = c.module;  // after the jet's Create, which may set it from the loadout
    CInstance* point = Make(ob_hackspot, 1000, 1000);
    Instance h(point);
    h[v::hack_time] = 8;
    h[v::hack_radius] = 100;
    int frames = 0;
    while (global[v::objective_progress].Real() == 0 && frames < 1000) {
      tsl_Object_ob_hackspot_Step_0(point, point);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(global[v::hackspot_distance].Real(), c.signal) << c.name;
    EXPECT_EQ(global[v::show_progress].Real(), 100) << c.name;
    EXPECT_GE(Count(ob_hack_active), 1) << c.name;
    // Hacked: the point is no longer active and adds nothing.
    const double timer = h[v::timer].Real();
    tsl_Object_ob_hackspot_Step_0(point, point);
    EXPECT_EQ(h[v::timer].Real(), timer) << c.name;
    EXPECT_EQ(global[v::objective_progress].Real(), 1) << c.name;
    DestroyInstance(point, &room.activeInstances);
    DestroyInstance(jet, &room.activeInstances);
  }
}

TEST_F(GameEnemiesTest, AHackPointTakesADronesShareAndSignalAndStopsWhileTheJetIsDead) {
  global[v::objective_progress] = 0;
  global[v::hack_module] = 0;
  CInstance* jet = Player(5000, 1000);  // outside
  CInstance* drone = Make(ob_player_drone, 1000, 1000);
  Instance dr(drone);
  dr[v::link_timer] = 0;  // the drone keeps its own link cadence
  CInstance* point = Make(ob_hackspot, 1000, 1000);
  Instance h(point);
  h[v::hack_time] = 8;
  h[v::hack_radius] = 100;
  tsl_Object_ob_hackspot_Step_0(point, point);
  EXPECT_NEAR(h[v::timer].Real(), 0.15, 1e-9);
  EXPECT_EQ(global[v::hackspot_distance].Real(), 3);  // the drone's band, not -1
  EXPECT_EQ(h[v::hacking_with_drone].Real(), 1);
  Instance p(jet);
  p[v::dead] = 1;
  h[v::timer] = 240;
  tsl_Object_ob_hackspot_Step_0(point, point);
  EXPECT_EQ(h[v::timer].Real(), 240);
  EXPECT_EQ(global[v::show_progress].Real(), 50);
  (void)drone;
}

TEST_F(GameEnemiesTest, AWaypointAddsUpVisitsAndGoesOnceItIsPassed) {
  CInstance* jet = Player(0, 0);
  Instance p(jet);
  const struct {
    const char* name;
    double distance;
    int steps;
  } cases[] = {{"at the centre", 0, 18}, {"just inside the rim", 240, 24}, {"exactly on the rim", 250, 24}};
  for (const auto& c : cases) {
    CInstance* ring = Make(ob_waypoint, 1000, 1000);
    Instance w(ring);
    w[v::hack_time] = 0.3;
    w[v::hack_radius] = 250;
    EXPECT_EQ(Count(ob_arrow_hackspot), 1) << c.name;
    int steps = 0;
    for (; steps < 100 && !ring->IsDestroyed(); ++steps) {
      // In and out: visits of six steps with six outside between them.
      const bool inside = (steps / 6) % 2 == 0 || c.distance > 0;
      p[v::x] = inside ? 1000 + c.distance : 3000;
      p[v::y] = 1000;
      tsl_Object_ob_waypoint_Step_0(ring, ring);
    }
    // Passed before any pulse left: removed in the passing step.
    EXPECT_TRUE(ring->IsDestroyed()) << c.name;
    EXPECT_EQ(steps, c.distance > 0 ? c.steps : 18 + 12) << c.name;  // three visits at the centre
    EXPECT_EQ(Count(ob_arrow_hackspot), 0) << c.name;
    DestroyInstance(ring, &room.activeInstances);
  }
  // A pulse keeps a passed ring until it is gone.
  CInstance* ring = Make(ob_waypoint, 1000, 1000);
  Instance w(ring);
  w[v::hack_time] = 0.3;
  w[v::hack_radius] = 250;
  CInstance* pulse = Make(ob_hackspot_effect, 1000, 1000);
  Instance pu(pulse);
  pu[v::parent] = w[v::id];
  pu[v::max_radius] = 250;
  p[v::x] = 1000;
  p[v::y] = 1000;
  for (int n = 0; n < 18; ++n) tsl_Object_ob_waypoint_Step_0(ring, ring);
  EXPECT_EQ(w[v::destroy].Real(), 1);
  EXPECT_FALSE(ring->IsDestroyed());
  EXPECT_EQ(pu[v::max_radius].Real(), 1000);
  DestroyInstance(pulse, &room.activeInstances);
  tsl_Object_ob_waypoint_Step_0(ring, ring);
  EXPECT_TRUE(ring->IsDestroyed());
}

TEST_F(GameEnemiesTest, AWaypointRimDentsWhereTheJetCrossesAndSettlesBack) {
  CInstance* jet = Player(1500, 1000);
  Instance p(jet);
  CInstance* ring = Make(ob_waypoint, 1000, 1000);
  Instance w(ring);
  w[v::hack_radius] = 250;
  // The jet comes in from the right (bearing 0: rim point 0).
  jet->xPrevious = 1300;
  jet->yPrevious = 1000;
  p[v::x] = 1200;
  tsl_Object_ob_waypoint_Draw_0(ring, ring);
  EXPECT_LT(w[v::vertex_len][0].Real(), 1);
  EXPECT_EQ(w[v::near_i].Real(), 0);
  jet->xPrevious = 1200;
  for (int n = 0; n < 600; ++n) tsl_Object_ob_waypoint_Draw_0(ring, ring);
  for (int k = 0; k < 40; ++k) EXPECT_NEAR(w[v::vertex_len][k].Real(), 1, 2e-3) << k;
}

TEST_F(GameEnemiesTest, TimedRingsCompleteOnlyWhileAllAreLitThenCollapseAndGo) {
  CInstance* jet = Player(0, 0);
  Instance p(jet);
  p[v::tip_afterburn] = 0;
  std::vector<CInstance*> rings;
  for (int n = 0; n < 3; ++n) rings.push_back(Make(ob_waypoint_timer, 1000 + 500 * n, 1000));
  auto step = [&] {
    for (CInstance* ring : rings) {
      if (!ring->IsDestroyed()) tsl_Object_ob_waypoint_timer_Step_0(ring, ring);
    }
  };
  auto visit = [&](int n) {
    p[v::x] = 1000 + 500 * n;
    p[v::y] = 1000;
    step();
    p[v::x] = 0;
  };
  // Ring 0 lit, then 36 steps away: it has gone dark before ring 2 is lit.
  visit(0);
  visit(1);
  for (int n = 0; n < 34; ++n) step();
  visit(2);
  step();
  EXPECT_EQ(Instance(rings[0])[v::finished].Real(), 0);
  for (int n = 0; n < 40; ++n) step();  // all dark again
  // Lit in time: complete in the step after the last is lit.
  visit(0);
  visit(1);
  visit(2);
  step();
  for (CInstance* ring : rings) EXPECT_EQ(Instance(ring)[v::finished].Real(), 1);
  // 15 steps of completion, then 28 of collapse: gone in the 43rd.
  int completionSteps = 1;
  while (!rings[0]->IsDestroyed() && completionSteps < 100) {
    step();
    ++completionSteps;
  }
  EXPECT_EQ(completionSteps, 43);
  EXPECT_EQ(Count(ob_waypoint_timer), 0);
  EXPECT_EQ(Count(ob_arrow_hackspot), 0);
}

TEST_F(GameEnemiesTest, TrainingTargetsSumHitsIntoCombosAndNeverDieOfThem) {
  CInstance* master = Make(ob_target_master, 0, 0);
  Instance m(master);
  CInstance* target = Make(ob_target_generic, 100, 100);
  Instance t(target);
  ASSERT_FALSE(target->IsDestroyed());
  CInstance* bullet = Make(ob_player_bullet, 100, 100);
  Instance b(bullet);
  b[v::dmg] = 7.4;
  // A bullet alone: five frames of combo, recorded five steps later.
  tsl_Object_ob_target_generic_Collision_ob_player_bullet(target, bullet);
  EXPECT_EQ(m[v::combo_timer].Real(), 5);
  for (int n = 0; n < 5; ++n) tsl_Object_ob_target_master_Step_0(master, master);
  EXPECT_NEAR(m[v::last_combo_damage].Real(), 7.4, 1e-9);
  EXPECT_NEAR(m[v::max_combo].Real(), 7.4, 1e-9);
  // A blast at its edge costs 0.2 of its damage but counts all of it.
  CInstance* blast = Make(ob_player_weapon_aoe_radius, 100, 200);
  Instance a(blast);
  a[v::hitable] = 1;
  a[v::dmg] = 10;
  a[v::aoe] = 100;
  const double hp = t[v::hp].Real();
  tsl_Object_ob_target_generic_Collision_ob_player_weapon_aoe_radius(target, blast);
  EXPECT_NEAR(hp - t[v::hp].Real(), 2, 1e-6);
  EXPECT_EQ(m[v::combo_damage].Real(), 10);
  EXPECT_EQ(m[v::combo_timer].Real(), 60);
  t[v::hp] = 1;
  b[v::dmg] = 5;
  tsl_Object_ob_target_generic_Collision_ob_player_bullet(target, bullet);
  EXPECT_FALSE(target->IsDestroyed());
  // A smaller combo is the last but not the best.
  for (int n = 0; n < 60; ++n) tsl_Object_ob_target_master_Step_0(master, master);
  EXPECT_EQ(m[v::last_combo_damage].Real(), 15);
  EXPECT_EQ(m[v::max_combo].Real(), 15);

  // Destroyed by another part of the game, the target runs the death
  // sequence on its defaults; the ring skips it from then on.
  CInstance* ring = Make(ob_target_multipoint, 500, 500);
  Instance r(ring);
  EXPECT_EQ(Count(ob_target_generic), 31);
  CInstance* first = FindInstanceById(r[v::point][0].Int());
  {
    Instance& self = frame->self;
    Instance& other = frame->other;
    with (r[v::point][0]) instance_destroy();
  }
  EXPECT_TRUE(first->IsDestroyed());
  tsl_Object_ob_target_multipoint_Step_0(ring, ring);
  Instance second(FindInstanceById(r[v::point][1].Int()));
  EXPECT_NEAR(second[v::x].Real(), 500 + 150 * std::cos(12 * M_PI / 180), 1e-3);
  EXPECT_NEAR(second[v::y].Real(), 500 - 150 * std::sin(12 * M_PI / 180), 1e-3);

  // Without a controller a new target removes itself.
  DestroyInstance(master, &room.activeInstances);
  CInstance* lone = Make(ob_target_generic, 0, 0);
  EXPECT_TRUE(lone == nullptr || lone->IsDestroyed());
}

// ---------------------------------------------------------------------------
// Ground and sea, escort ship

TEST_F(GameEnemiesTest, TheSeaRumblesTheCameraTheLowerAndFasterTheJetFlies) {
  global[v::location] = "ocean";
  for (Slot system : {v::ps_watersplash}) global[system] = part_system_create();
  global[v::pt_watersplash] = part_type_create();
  CInstance* ground = Make(ob_ground, 500, 1800);  // right under the jet
  const struct {
    double height, force;
  } cases[] = {{49, 2}, {100, 1}, {150, 0}};
  CInstance* jet = nullptr;
  for (const auto& c : cases) {
    if (jet != nullptr) DestroyInstance(jet, &room.activeInstances);
    jet = Player(500, 1800 - c.height);
    Instance(jet).operator[](v::speed) = 10;
    ResetShake();
    tsl_Object_ob_ground_Step_0(ground, ground);
    EXPECT_NEAR(Shake(), c.force * 10 * 0.1, 1e-9) << c.height;
  }
  // Won or dead: no rumble.
  global[v::won] = 1;
  ResetShake();
  tsl_Object_ob_ground_Step_0(ground, ground);
  EXPECT_EQ(Shake(), -1);
}

TEST_F(GameEnemiesTest, AnUnhurtEscortShipArrivesAfter7200StepsAndARammerCostsFiveEveryThirdStep) {
  global[v::objective_progress] = 0;
  Make(ob_ground, 0, 1800);
  Player(0, 0);
  CInstance* ship = Make(ob_escortship, 0, 0);
  Instance s(ship);
  EXPECT_EQ(s[v::x].Real(), 400);
  EXPECT_EQ(s[v::y].Real(), 1800);
  for (int n = 0; n < 7199; ++n) tsl_Object_ob_escortship_Step_0(ship, ship);
  EXPECT_LT(s[v::x].Real(), 3600);
  tsl_Object_ob_escortship_Step_0(ship, ship);
  EXPECT_NEAR(global[v::objective_progress].Real(), 1, 1e-6);
  EXPECT_NEAR(s[v::x].Real(), 3600, 1e-3);

  // Contact for nine steps: the alarm of 3 clears the flash, so 5 every
  // third step, and the same for the enemy.
  CInstance* enemy = Make(ob_enemy0, 3600, 1800);
  Instance e(enemy);
  e[v::hit] = 0;
  const double enemyHp = e[v::hp].Real();
  for (int n = 0; n < 9; ++n) {
    if (ship->alarms[0] > 0 && --ship->alarms[0] == 0) tsl_Object_ob_escortship_Alarm_0(ship, ship);
    if (enemy->alarms[0] > 0 && --enemy->alarms[0] == 0) e[v::hit] = 0;
    tsl_Object_ob_escortship_Collision_ob_enemy_papa(ship, enemy);
  }
  EXPECT_EQ(s[v::hp].Real(), 400 - 15);
  EXPECT_EQ(e[v::hp].Real(), enemyHp - 15);
}

TEST_F(GameEnemiesTest, AShipPlacedWithoutGroundKeepsItsPlaceAndSinksFromThere) {
  global[v::objective_progress] = 0;
  CInstance* ship = Make(ob_escortship, 0, 700);
  Instance s(ship);
  EXPECT_EQ(s[v::y].Real(), 700);
  s[v::hp] = 0;
  tsl_Object_ob_escortship_Step_0(ship, ship);
  EXPECT_EQ(s[v::dead].Real(), 1);
  EXPECT_EQ(s[v::image_index].Real(), 2);
  for (int n = 0; n < 100; ++n) tsl_Object_ob_escortship_Step_0(ship, ship);
  EXPECT_EQ(s[v::gameover].Real(), 1);
}

}  // namespace
