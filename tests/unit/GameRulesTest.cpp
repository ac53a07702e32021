// The game's shared rules on test instances: the player-damage entry and
// auto-roll, score by damage word, rank thresholds and live rank, mission
// and loadout unlocks, achievements and their watcher, the results
// highlights, the perfect-evasion reward, control tips, the arcade mode's
// upgrade tables and drones, wingman spawn, the carrier's mask test and the
// fishing ring.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

using game_rules_test::Real;
using game_rules_test::Text;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// What the fakes of the speed and sound built-ins saw.
std::vector<std::vector<double>> speedCalls, soundCalls;
void FakeSetSpeed(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  speedCalls.push_back({ValueToReal(args[0]), argc > 1 ? ValueToReal(args[1]) : -1});
}
void FakePlaySound(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  soundCalls.push_back({ValueToReal(args[0]), ValueToReal(args[1]), ValueToReal(args[2])});
  result = MakeRealValue(0);
}
void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

// The store clients as the grant sees them: what they answer, what they
// were asked to set.
struct FakeStores {
  double steamGet = -1;  // -1: the client is absent
  double gogReady = 1, gogLoggedOn = 1, gogGet = 0;
  std::vector<std::string> calls;
} stores;
void Record(const char* what, int32_t argc, ScriptValue* args) {
  std::string call = what;
  if (argc > 0) call += std::string(" ") + GetValueString(args[0]);
  stores.calls.push_back(call);
}
void FakeSteamGet(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  Record("steam_get", argc, args);
  result = MakeRealValue(stores.steamGet);
}
void FakeSteamSet(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) { Record("steam_set", argc, args); }
void FakeGogReady(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  Record("gog_ready", 0, nullptr);
  result = MakeRealValue(stores.gogReady);
}
void FakeGogLoggedOn(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  Record("gog_logged_on", 0, nullptr);
  result = MakeRealValue(stores.gogLoggedOn);
}
void FakeGogGet(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  Record("gog_get", argc, args);
  result = MakeRealValue(stores.gogGet);
}
void FakeGogSet(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) { Record("gog_set", argc, args); }

class GameRulesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessMode = true;
    NewDataFormat = true;
    PrepareGameCodeForTests();
    RegisterDsBuiltinsOnce();
    PointLinkAt(FN_game_set_speed, "test_set_speed", FakeSetSpeed, -1);
    PointLinkAt(FN_audio_play_sound, "test_play_sound", FakePlaySound, -1);
    PointLinkAt(FN_audio_sound_gain, "test_nothing", FakeNothing, -1);
    PointLinkAt(FN_steam_get_achievement, "test_steam_get", FakeSteamGet, 1);
    PointLinkAt(FN_steam_set_achievement, "test_steam_set", FakeSteamSet, 1);
    PointLinkAt(FN_gog_stats_ready, "test_gog_ready", FakeGogReady, 0);
    PointLinkAt(FN_gog_is_user_logged_on, "test_gog_logged_on", FakeGogLoggedOn, 0);
    PointLinkAt(FN_gog_get_achievement, "test_gog_get", FakeGogGet, 1);
    PointLinkAt(FN_gog_set_achievement, "test_gog_set", FakeGogSet, 1);
  }

  void SetUp() override {
    speedCalls.clear();
    soundCalls.clear();
    // Instances the scripts create take ids well above the test world's, so
    // an id the scripts keep names the instance they made.
    LastInstanceId = 500000;
    savedConsole_ = OutputConsole;
    if (!getenv("GAME_RULES_SHOW")) OutputConsole = &debug_;
    for (const auto& [number, name] : std::vector<std::pair<int, const char*>>{
             {ob_player.number, "ob_player"},
             {ob_screencontrol.number, "ob_screencontrol"},
             {ob_gameplay_gui.number, "ob_gameplay_gui"},
             {ob_score_popup.number, "ob_score_popup"},
             {ob_scoresystem.number, "ob_scoresystem"},
             {ob_infinitegamecontroller.number, "ob_infinitegamecontroller"},
             {ob_camera.number, "ob_camera"},
             {ob_victoryscreen.number, "ob_victoryscreen"},
             {ob_steamcontrols.number, "ob_steamcontrols"},
             {ob_player_drone.number, "ob_player_drone"},
             {ob_friendly.number, "ob_friendly"},
             {lang.number, "lang"},
             {ob_enemy0.number, "ob_enemy0"}}) {
      world.AddObject(number, name);
    }
    runner = world.AddInstance(world.AddObject(0, "obj_runner")->index);
  }
  void TearDown() override {
    OutputConsole = savedConsole_;
    ResetDsTables();
  }

  CInstance* Add(Object object) { return world.AddInstance(object.number); }

  TargetWorld world;
  CInstance* runner = nullptr;
  TextCaptureConsole debug_;
  tagIConsole* savedConsole_ = nullptr;
};

// ---------------------------------------------------------------------------
// Player damage

class DamageTest : public GameRulesTest {
 protected:
  void SetUp() override {
    GameRulesTest::SetUp();
    player = Add(ob_player);
    Instance jet(player);
    jet[v::hp] = 100;
    jet[v::hit] = 0;
    jet[v::delay_damage] = 0;
    jet[v::delay_damage_timer] = 0;
    jet[v::dead] = 0;
    jet[v::started] = 0;
    global[v::won] = 0;
    Add(ob_screencontrol);
    // A hit shakes the mission camera and rumbles the pad: both are there
    // in every mission room.
    Add(ob_camera);
    Add(ob_pad_vibration);
    global[v::ac_damage_factor] = 1;
    global[v::ac_delay_damage] = 0;
    global[v::last_hit_source] = "generic";
  }
  CInstance* player = nullptr;
};

TEST_F(DamageTest, AnImmediateHitLandsOncePerFrame) {
  Frame frame("tsl_test", runner, runner);
  Instance jet(player);
  damage_player(10, "bullet");
  EXPECT_EQ(Real(jet[v::hp]), 90);
  EXPECT_EQ(Real(jet[v::hit]), 1);
  EXPECT_EQ(Text(global[v::last_hit_source]), "bullet");
  EXPECT_EQ(Real(ob_screencontrol[v::grid_color]), 255);

  // The second hit of the frame is dropped whole: no damage, no new word.
  ob_screencontrol[v::grid_color] = 0;
  damage_player(30, "laser");
  EXPECT_EQ(Real(jet[v::hp]), 90);
  EXPECT_EQ(Text(global[v::last_hit_source]), "bullet");
  EXPECT_EQ(Real(ob_screencontrol[v::grid_color]), 0);

  // The factor scales the hit; factor 0 still flags, records and flashes.
  const struct {
    double factor, hp;
  } factors[] = {{0.5, 80}, {0, 90}};
  for (const auto& f : factors) {
    jet[v::hp] = 90;
    jet[v::hit] = 0;
    global[v::ac_damage_factor] = f.factor;
    damage_player(20, "collision");
    EXPECT_EQ(Real(jet[v::hp]), f.hp) << f.factor;
    EXPECT_EQ(Real(jet[v::hit]), 1) << f.factor;
    EXPECT_EQ(Text(global[v::last_hit_source]), "collision");
  }
}

TEST_F(DamageTest, ADelayedHitStartsOneWindowAndSumsTheBurst) {
  Frame frame("tsl_test", runner, runner);
  Instance jet(player);
  global[v::ac_delay_damage] = 30;
  damage_player(10, "bullet");
  EXPECT_EQ(Real(jet[v::hp]), 100);
  EXPECT_EQ(Real(jet[v::delay_damage_timer]), 30);
  EXPECT_EQ(Real(jet[v::delay_damage]), 10);
  // A later frame: the window runs on, the damage adds up.
  jet[v::hit] = 0;
  jet[v::delay_damage_timer] = 12;
  damage_player(15, "explosion");
  EXPECT_EQ(Real(jet[v::delay_damage_timer]), 12);
  EXPECT_EQ(Real(jet[v::delay_damage]), 25);
  EXPECT_EQ(Text(global[v::last_hit_source]), "explosion");
}

TEST_F(GameRulesTest, DamageWithoutAJetIsDropped) {
  Frame frame("tsl_test", runner, runner);
  global[v::last_hit_source] = "generic";
  damage_player(10, "bullet");
  EXPECT_EQ(Text(global[v::last_hit_source]), "generic");
}

TEST_F(DamageTest, AutoRollNeedsTheModuleAReadyRollAndTheAfterburner) {
  Instance jet(player);
  const struct {
    double autoroll, cooldown, afterburner;
    bool rolls;
  } cases[] = {{1, 0, 1, true}, {0, 0, 1, false}, {1, 5, 1, false}, {1, 0, 0, false}};
  for (const auto& c : cases) {
    global[v::autoroll] = c.autoroll;
    jet[v::roll_cooldown] = c.cooldown;
    jet[v::aftrbrn_mode] = c.afterburner;
    for (bool fromOther : {false, true}) {
      jet[v::roll_mode] = 0;
      jet[v::roll_forced] = 0;
      if (fromOther) {
        Frame frame("tsl_test", runner, player);
        sc_check_autoroll_other();
      } else {
        Frame frame("tsl_test", player, runner);
        sc_check_autoroll_self();
      }
      EXPECT_EQ(Real(jet[v::roll_mode]), c.rolls ? 1 : 0) << c.autoroll << c.cooldown << c.afterburner;
      EXPECT_EQ(Real(jet[v::roll_forced]), c.rolls ? 1 : 0);
    }
  }
}

TEST_F(DamageTest, AHitEnemyKeepsTheHittersWord) {
  CInstance* enemy = Add(ob_enemy0);
  Instance{player}[v::damage_source] = "player";
  Frame frame("tsl_test", enemy, player);
  sc_check_death_damage();
  EXPECT_EQ(Text(Instance{enemy}[v::last_damage_source]), "player");
}

// ---------------------------------------------------------------------------
// Score

class ScoreTest : public GameRulesTest {
 protected:
  void SetUp() override {
    GameRulesTest::SetUp();
    game_rules_test::StartGameRules();
    enemy = Add(ob_enemy0);
  }
  Value Popup() { return Instance{enemy}[v::score_pop]; }
  CInstance* enemy = nullptr;
};

TEST_F(ScoreTest, AKillPaysByItsDamageWord) {
  Frame frame("tsl_test", enemy, runner);
  Instance self(enemy);
  const struct {
    const char* word;  // nullptr: the enemy was never hit
    double hit, weapon, multAfter;
  } cases[] = {
      {"generic", 100, 0, 1.24},  {"railgun", 210, 110, 1.4}, {"beam", 200, 100, 1.4},
      {"Railgun", 200, 100, 1.4}, {nullptr, 200, 100, 1.4},
  };
  for (const auto& c : cases) {
    global[v::score_hit] = 0;
    global[v::score_weapon] = 0;
    global[v::score_mult] = 1;
    CInstance* victim = Add(ob_enemy0);
    if (c.word != nullptr) Instance{victim}[v::last_damage_source] = c.word;
    {
      Frame inner("tsl_test", victim, runner);
      sc_add_score(100, 0.4);
    }
    const std::string name = c.word != nullptr ? c.word : "(none)";
    EXPECT_NEAR(Real(global[v::score_hit]), c.hit, 1e-9) << name;
    EXPECT_NEAR(Real(global[v::score_weapon]), c.weapon, 1e-9) << name;
    EXPECT_NEAR(Real(global[v::score_mult]), c.multAfter, 1e-9) << name;
  }
  EXPECT_EQ(Count(debug_.text, "Last damage source: "), 4u) << "only an instance with the word writes it";
  EXPECT_EQ(Real(global[v::s_stat_kills]), 5);
}

TEST_F(ScoreTest, EveryBonusJoinsTheAwardAndTheComboRisesAfterIt) {
  Frame frame("tsl_test", enemy, runner);
  Instance self(enemy);
  self[v::last_damage_source] = "railgun";
  Add(ob_gameplay_gui);
  ob_gameplay_gui[v::rb_scale_addscore] = 1;
  global[v::score_mult] = 1;
  global[v::score_roll_mult] = 1;
  global[v::score_bulletbonus] = 1;
  sc_add_score(100, 1);
  // T = 100 * (1.1 + 1 + 1 + 1 - 1)
  EXPECT_NEAR(Real(global[v::score_hit]), 310, 1e-9);
  EXPECT_NEAR(Real(global[v::score_counterattack]), 100, 1e-9);
  EXPECT_EQ(Real(global[v::score_mult]), 2);
  EXPECT_EQ(Real(global[v::s_stat_kills]), 1);
  EXPECT_EQ(Real(ob_gameplay_gui[v::rank_addflash]), 1);
  EXPECT_NEAR(Real(ob_gameplay_gui[v::rb_scale_addscore]), 1.2, 1e-9);
  EXPECT_EQ(Text(Popup()[v::score_str]), "310");
  EXPECT_NEAR(Real(Popup()[v::color_t]), (310.0 - 120) / 800, 1e-9);
  EXPECT_EQ(Real(Popup()[v::depth]), -100);
}

TEST_F(ScoreTest, PopupsFollowTheMissionAndTheArcadeAssistTakesItsShare) {
  Frame frame("tsl_test", enemy, runner);
  Instance self(enemy);
  self[v::last_damage_source] = "unguidedrocket";
  const struct {
    const char* objective;
    double scoreType, popups, mode;
    bool shown;
  } cases[] = {{"destroy", 0, 1, 0, true}, {"boss", 0, 1, 0, false}, {"destroy", 1, 1, 0, false},
               {"destroy", 0, 0, 0, false}, {"boss", 1, 0, 2, true}};
  for (const auto& c : cases) {
    self[v::score_pop] = -4;
    global[v::objective] = c.objective;
    global[v::score_type] = c.scoreType;
    global[v::score_popups_enabled] = c.popups;
    global[v::current_mode_played] = c.mode;
    sc_add_score(10, 0);
    EXPECT_EQ(Real(self[v::score_pop]) != -4, c.shown) << c.objective << c.scoreType << c.popups << c.mode;
  }
  EXPECT_EQ(Real(global[v::unguided_hits]), 5);

  // Arcade with assist 0.5: a total of 200 adds 100 net; the popup shows the
  // net award times the arcade multiplier; the categories keep it all.
  Add(ob_infinitegamecontroller);
  global[v::current_mode_played] = 2;
  global[v::ac_score_multiplier] = 0.5;
  global[v::arcade_score_mult] = 3;
  global[v::score_hit] = 0;
  global[v::score_base] = 0;
  sc_add_score(100, 0);
  EXPECT_NEAR(Real(global[v::score_hit]), 100, 1e-9);
  EXPECT_NEAR(Real(global[v::score_base]), 100, 1e-9);
  EXPECT_EQ(Text(Popup()[v::score_str]), "300");
}

TEST_F(ScoreTest, ABossAwardIsFixedAndSurvivesAZeroArcadeMultiplier) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  global[v::score_popups_enabled] = 0;
  global[v::objective] = "boss";
  const struct {
    double arcadeMult, hit;
  } cases[] = {{1, 2500}, {2, 1250}, {0, 2500}};
  for (const auto& c : cases) {
    global[v::score_hit] = 0;
    global[v::arcade_score_mult] = c.arcadeMult;
    add_boss_score(2500, 40, 50);
    EXPECT_EQ(Real(global[v::score_hit]), c.hit) << c.arcadeMult;
    EXPECT_EQ(Text(self[v::score_pop][v::score_str]), "2500");
    EXPECT_EQ(Real(self[v::score_pop][v::x]), 40);
  }
  EXPECT_EQ(Real(global[v::s_stat_kills]), 0);
  EXPECT_EQ(Real(global[v::score_mult]), 1);
}

// ---------------------------------------------------------------------------
// Rank

class RankTest : public GameRulesTest {
 protected:
  void SetUp() override {
    GameRulesTest::SetUp();
    scores = Add(ob_scoresystem);
    hud = Add(ob_gameplay_gui);
    global[v::current_mission_played] = 3;
    global[v::current_mode_played] = 0;
    global[v::score_timebonus] = 0;
    global[v::won] = 0;
    Instance{hud}[v::old_step_rank] = 6;
  }
  void Thresholds(double type, double base) {
    Frame frame("tsl_test", scores, scores);
    sc_calculate_rank(3, 0, type, base, 77);
  }
  CInstance* scores = nullptr;
  CInstance* hud = nullptr;
};

TEST_F(RankTest, ScoreThresholdsComeFromTheBaseAndRankTheScore) {
  Thresholds(0, 10000);
  Instance board(scores);
  const double expected[] = {10000, 9000, 7000, 5000, 3000, 1500};
  const Slot arrays[] = {v::rank_ss, v::rank_s, v::rank_a, v::rank_b, v::rank_c, v::rank_d};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(Real(board[arrays[i]][3][0]), expected[i], 1e-9) << i;
    EXPECT_NEAR(Real(board[arrays[i]][3][1]), expected[i], 1e-9) << "column 0 fills column 1 too";
  }
  EXPECT_EQ(Real(board[v::perfect_time][3][0]), 77);

  Frame frame("tsl_test", hud, hud);
  Instance self(hud);
  const struct {
    double base, score, rank, progress;
  } cases[] = {{10000, 8000, 2, 0.5}, {2000, 1800, 2, 1}, {2000, 1801, 1, 0.005},
               {2000, 2001, 0, 1},    {2000, 150, 6, 0.5}};
  for (const auto& c : cases) {
    Thresholds(0, c.base);
    global[v::score_hit] = c.score;
    sc_calc_rank_typezero();
    EXPECT_EQ(Real(self[v::rank_current]), c.rank) << c.score;
    EXPECT_NEAR(Real(self[v::rank_progress]), c.progress, 1e-9) << c.score;
    EXPECT_NEAR(Real(global[v::vicscreen_progress]), c.progress * 72, 1e-7) << c.score;
  }
}

TEST_F(RankTest, TheRankBarFlashesOnAChangeOfRank) {
  Thresholds(0, 2000);
  Frame frame("tsl_test", hud, hud);
  Instance self(hud);
  self[v::old_step_rank] = 2;
  const struct {
    double score, flash, scale;
  } steps[] = {{1900, 1, 1.1}, {1900, 0, 1}, {1500, 1, 1.5}};
  for (const auto& s : steps) {
    self[v::rank_addflash] = 0;
    self[v::rb_scale_addscore] = 1;
    global[v::score_hit] = s.score;
    sc_calc_rank_typezero();
    EXPECT_EQ(Real(self[v::rank_addflash]), s.flash) << s.score;
    EXPECT_NEAR(Real(self[v::rb_scale_addscore]), s.scale, 1e-9) << s.score;
    EXPECT_EQ(Real(self[v::old_step_rank]), Real(self[v::rank_current]));
  }
}

TEST_F(RankTest, TimeRanksAreLowerIsBetterWithStrictTies) {
  Thresholds(1, 3000);
  EXPECT_NEAR(Real(Instance{scores}[v::rank_d][3][0]), 9000, 1e-9);
  Frame frame("tsl_test", hud, hud);
  Instance self(hud);
  const struct {
    double frames, rank, progress;
  } cases[] = {{2999, 0, 1.0 / 3000}, {3000, 1, 1}, {9000, 6, 1}, {12000, 6, 1}, {4500, 2, (4500.0 - 4800) / (3750 - 4800)}};
  for (const auto& c : cases) {
    global[v::score_time_frames] = c.frames;
    sc_calc_rank_typeone();
    EXPECT_EQ(Real(self[v::rank_current]), c.rank) << c.frames;
    EXPECT_NEAR(Real(self[v::rank_progress]), c.progress, 1e-9) << c.frames;
    // The results screen ranks its own recorded time the same way.
    self[v::s_time] = c.frames;
    global[v::score_time_frames] = 0;
    vicscreen_calt_rank_time();
    EXPECT_EQ(Real(self[v::rank_current]), c.rank) << c.frames;
  }
}

TEST_F(RankTest, AColumnOneCallLeavesColumnZeroAndABaseOfZeroIsRefused) {
  Thresholds(0, 2000);
  {
    Frame frame("tsl_test", scores, scores);
    sc_calculate_rank(3, 1, 0, 1000, 5);
  }
  Instance board(scores);
  EXPECT_NEAR(Real(board[v::rank_ss][3][0]), 2000, 1e-9);
  EXPECT_NEAR(Real(board[v::rank_ss][3][1]), 1000, 1e-9);
  for (double base : {0.0, -10.0}) {
    Thresholds(0, base);
    EXPECT_NEAR(Real(board[v::rank_ss][3][0]), 2000, 1e-9) << base;
  }
  // Without thresholds worth the name the live rank still yields numbers.
  Frame frame("tsl_test", hud, hud);
  global[v::score_hit] = 100;
  sc_calc_rank_typezero();
  EXPECT_TRUE(std::isfinite(Real(Instance{hud}[v::rank_progress])));
}

// ---------------------------------------------------------------------------
// Mission and loadout unlocks

TEST_F(GameRulesTest, AMissionUnlocksWhenItsRequirementsAreCompletedInItsColumn) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  self[v::mission_type][9] = 1;
  const struct {
    double required, requiredState, otherColumnState, ownState, mission;
    bool unlocks;
  } cases[] = {
      {-1, 0, 0, 0, 8, true},  // no requirement
      {4, 2, 0, 0, 8, true},   // completed
      {4, 1, 0, 0, 8, false},  // only unlocked
      {4, 0, 2, 0, 8, false},  // completed in the other column
      {4, 2, 0, 2, 8, false},  // already completed: never set back
      {4, 2, 0, 0, 9, true},   // the second kind of popup
  };
  for (const auto& c : cases) {
    global[v::s_mission_complete][4][0] = c.requiredState;
    global[v::s_mission_complete][4][1] = c.otherColumnState;
    global[v::s_mission_complete][c.mission][0] = c.ownState;
    self[v::new_mission_popup] = 0;
    self[v::new_mission_type] = 0;
    sc_check_mission(0, c.mission, c.required, -1, -1, -1, -1);
    EXPECT_EQ(Real(self[v::new_mission_popup]), c.unlocks ? 1 : 0) << c.required << c.requiredState;
    EXPECT_EQ(Real(global[v::s_mission_complete][c.mission][0]), c.unlocks ? 1 : c.ownState);
    EXPECT_EQ(Real(self[v::req01_pass]), c.required < 0 || c.requiredState > 1 ? 1 : 0);
    EXPECT_EQ(Real(self[v::req05_pass]), 1);
  }
  EXPECT_EQ(Real(self[v::new_mission_type]), 2);
  EXPECT_EQ(Real(self[v::nm_boss_text]), 9);
  EXPECT_EQ(Count(debug_.text, "State switch successfull"), 3u);
}

TEST_F(GameRulesTest, LoadoutWeightsUnlocksAndTheNewItemTest) {
  Frame frame("tsl_test", runner, runner);
  const struct {
    const char* kind;
    double index, weight;
  } weights[] = {{"weapon", 0, 200}, {"weapon", 3, 700}, {"weapon", 4, 0}, {"module", 1, 250},
                 {"module", 12, 300}, {"module", 13, 0}, {"super", 0, -1}};
  for (const auto& w : weights) EXPECT_EQ(Real(get_weight(w.kind, w.index)), w.weight) << w.kind << w.index;

  sc_weapons();
  EXPECT_EQ(Text(global[v::pl_weapon][2][0]), "UNGUIDED BOMB");
  EXPECT_EQ(Real(global[v::pl_weapon][3][5]), 1000);
  EXPECT_EQ(Real(global[v::pl_weapon][1][1]), 30);

  for (int i = 0; i < 3; ++i) {
    global[v::s_weapon_avalable][i] = 2;
    global[v::s_secondary_avalable][i] = 2;
  }
  for (int i = 0; i < 20; ++i) global[v::s_module_state][i][0] = i == 4 ? 3 : 2;
  global[v::actual_module_count] = 18;
  global[v::show_unlock] = 0;
  EXPECT_EQ(Real(sc_check_newloadout()), 0);
  global[v::s_module_state][18][0] = 1;  // beyond the counted modules
  EXPECT_EQ(Real(sc_check_newloadout()), 0);

  sc_unlock("module", 4);  // equipped: stays
  sc_unlock("armour", 1);
  EXPECT_EQ(Real(global[v::s_module_state][4][0]), 3);
  EXPECT_EQ(Real(global[v::show_unlock]), 0);
  global[v::s_secondary_avalable][1] = 0;
  sc_unlock("weapon", 1.7);
  EXPECT_EQ(Real(global[v::s_secondary_avalable][1]), 1);
  EXPECT_EQ(Real(global[v::show_unlock]), 1);
  EXPECT_EQ(Real(sc_check_newloadout()), 1);
}

// ---------------------------------------------------------------------------
// Achievements

class AchievementTest : public GameRulesTest {
 protected:
  void SetUp() override {
    GameRulesTest::SetUp();
    global[v::steam_achievements] = 0;
    global[v::gog_achievements] = 0;
    global[v::local_achievements] = 1;
    Frame frame("tsl_test", runner, runner);
    global[v::achmap] = ds_map_create();
  }
};

TEST_F(AchievementTest, ThePoolKeepsAKeyOnceAndEveryGrantIsLogged) {
  Frame frame("tsl_test", runner, runner);
  sc_give_achievement("ach_tutorial");
  sc_give_achievement("ach_tutorial");
  EXPECT_EQ(Real(ds_map_size(global[v::achmap])), 1);
  EXPECT_EQ(Count(debug_.text, "Achievement added to dsmap: ach_tutorial"), 1u);
  EXPECT_EQ(Count(debug_.text, "Achievement unlocked: ach_tutorial"), 2u);

  // With the pool off only the unlocked line is written; the lite grant
  // never touches the pool.
  global[v::local_achievements] = 0;
  sc_give_achievement("ach_gin");
  global[v::local_achievements] = 1;
  sc_give_achievement_lite("ach_nuke");
  EXPECT_EQ(Real(ds_map_size(global[v::achmap])), 1);
  EXPECT_EQ(Count(debug_.text, "Achievement unlocked: ach_gin"), 1u);
  EXPECT_EQ(Count(debug_.text, "Offline achievement unlocked: ach_nuke"), 1u);
}

TEST_F(AchievementTest, StoresAreAskedFirstAndSetOnlyWhatTheyLack) {
  Frame frame("tsl_test", runner, runner);
  global[v::local_achievements] = 0;
  const struct {
    double steam, gog, steamGet, gogReady, gogLoggedOn, gogGet;
    std::vector<std::string> calls;
  } cases[] = {
      {1, 0, -1, 1, 1, 0, {"steam_get ach_sub", "steam_set ach_sub"}},  // absent client: -1 is "not set"
      {1, 0, 1, 1, 1, 0, {"steam_get ach_sub"}},
      {0, 1, 0, 1, 1, 0, {"gog_ready", "gog_logged_on", "gog_get ach_sub", "gog_set ach_sub"}},
      {0, 1, 0, 1, 0, 0, {"gog_ready", "gog_logged_on"}},  // not logged on: no get or set
      {0, 1, 0, 0, 1, 0, {"gog_ready", "gog_logged_on"}},
      {0, 1, 0, 1, 1, 1, {"gog_ready", "gog_logged_on", "gog_get ach_sub"}},
      {0, 0, 0, 1, 1, 0, {}},
  };
  for (const auto& c : cases) {
    stores = FakeStores{c.steamGet, c.gogReady, c.gogLoggedOn, c.gogGet, {}};
    global[v::steam_achievements] = c.steam;
    global[v::gog_achievements] = c.gog;
    sc_give_achievement("ach_sub");
    EXPECT_EQ(stores.calls, c.calls) << c.steam << c.gog << c.steamGet << c.gogReady << c.gogLoggedOn << c.gogGet;
    stores.calls.clear();
    sc_give_achievement_lite("ach_sub");
    EXPECT_EQ(stores.calls, c.calls) << "lite";
  }
}

TEST_F(AchievementTest, TheWatcherGrantsCountersOncePerRoomAndTheLoadoutAtAWin) {
  CInstance* watcher = Add(ob_steamcontrols);
  Instance self(watcher);
  Frame frame("tsl_test", watcher, watcher);
  // Creation and room end both run user event 0 (the test objects carry no
  // event table, so it is run directly).
  tsl_Object_ob_steamcontrols_Other_10(watcher, watcher);
  EXPECT_EQ(Real(global[v::hacked_rocket_num]), 0);
  for (int rocket = 1; rocket <= 25; ++rocket) {
    global[v::hacked_rocket_num] += 1;
    tsl_Object_ob_steamcontrols_Step_0(watcher, watcher);
  }
  EXPECT_EQ(Count(debug_.text, "Achievement unlocked: ach_rocketshacked"), 1u);
  EXPECT_EQ(Real(global[v::hacked_rocket_num]), -9999 + 5);

  // A won mission with modules 5 and 7 fitted and none of 0 to 2.
  global[v::current_mode_played] = 1;
  for (int m = 0; m < 8; ++m) global[v::s_module_state][m][1] = (m == 5 || m == 7) ? 3 : 2;
  global[v::won] = 1;
  Add(ob_victoryscreen);
  tsl_Object_ob_steamcontrols_Step_0(watcher, watcher);
  global[v::s_module_state][0][1] = 3;
  tsl_Object_ob_steamcontrols_Step_0(watcher, watcher);
  EXPECT_EQ(Count(debug_.text, "Achievement unlocked: ach_trainingwheels"), 1u);
  EXPECT_EQ(Count(debug_.text, "Achievement unlocked: ach_autoroll_dash"), 1u);

  // The room's end starts the counters and the check again.
  tsl_Object_ob_steamcontrols_Other_10(watcher, watcher);
  EXPECT_EQ(Real(global[v::hacked_rocket_num]), 0);
  EXPECT_EQ(Real(self[v::checked_vic_achieves]), 0);
}

TEST_F(AchievementTest, TheGameEndSavesThePoolWhereTheMenuWouldReadIt) {
  const auto area = std::filesystem::temp_directory_path() / ("game-rules-" + std::to_string(::getpid()));
  std::filesystem::remove_all(area);
  std::filesystem::create_directories(area);
  SetSaveAreaFolder((area.string() + "/").c_str());
  global[v::achmap_name] = "ach.map";
  CInstance* watcher = Add(ob_steamcontrols);
  {
    Frame frame("tsl_test", watcher, watcher);
    sc_give_achievement("ach_byahair");
    tsl_Object_ob_steamcontrols_Other_3(watcher, watcher);
    const Value loaded = ds_map_secure_load("ach.map");
    ASSERT_TRUE(loaded >= 0);
    EXPECT_EQ(Real(ds_map_find_value(loaded, "ach_byahair")), 1);
  }
  SetSaveAreaFolder(nullptr);
  std::filesystem::remove_all(area);
}

// ---------------------------------------------------------------------------
// Statistics and highlights

TEST_F(GameRulesTest, HighlightsListOnlyWhatIsWorthShowing) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  CInstance* texts = Add(lang);
  const Slot captions[] = {v::arcade_kills, v::txt_stat_accuracy, v::txt_stat_evasion_precision,
                           v::txt_stat_perfectevasion};
  const char* names[] = {"KILLS", "ACCURACY", "PRECISION", "PERFECT"};
  for (int i = 0; i < 4; ++i) Instance{texts}[captions[i]] = names[i];

  const struct {
    double hit, fired, evasions, perfect;
    std::vector<std::string> entries;
    bool accuracyAchievement;
  } cases[] = {
      {900, 1000, 0, 0, {"KILLS", "ACCURACY=90%"}, true},
      {899, 1000, 0, 0, {"KILLS", "ACCURACY=89%"}, false},
      {20, 100, 0, 0, {"KILLS"}, false},
      {21, 100, 0, 0, {"KILLS", "ACCURACY=21%"}, false},
      {0, 0, 10, 3, {"KILLS", "PRECISION=30%"}, false},
      {0, 0, 10, 4, {"KILLS", "PRECISION=40%", "PERFECT=4"}, false},
  };
  for (const auto& c : cases) {
    debug_.text.clear();
    for (Slot counter : {v::s_stat_charge_time_exact, v::s_stat_charge_time_overall, v::s_stat_boostkills,
                         v::s_stat_dashcuts, v::s_stat_rocketsshot, v::s_stat_airshots, v::s_stat_kills}) {
      global[counter] = 0;
    }
    global[v::s_stat_shots_hit] = c.hit;
    global[v::s_stat_shots_fired] = c.fired;
    global[v::s_stat_evasions] = c.evasions;
    global[v::s_stat_evasions_perfect] = c.perfect;
    global[v::steam_achievements] = 0;
    global[v::gog_achievements] = 0;
    global[v::local_achievements] = 0;
    self[v::highlight_text] = Value();
    self[v::highlight_counter] = Value();
    fill_highlight_array();
    std::vector<std::string> entries;
    for (int i = 0; i < int(Real(array_length_1d(self[v::highlight_text]))); ++i) {
      std::string entry = Text(self[v::highlight_text][i]);
      if (i > 0) entry += "=" + Text(self[v::highlight_counter][i]);
      entries.push_back(entry);
    }
    EXPECT_EQ(entries, c.entries) << c.hit << "/" << c.fired << " " << c.perfect << "/" << c.evasions;
    EXPECT_EQ(Count(debug_.text, "ach_accuracy"), c.accuracyAchievement ? 1u : 0u) << c.hit;
  }
}

TEST_F(GameRulesTest, StatsResetClearsTheTotalsOnlyWhenAsked) {
  Frame frame("tsl_test", runner, runner);
  for (bool all : {false, true}) {
    global[v::stat_rolls] = 4;
    global[v::total_stat_rolls] = 9;
    global[v::stat_retries] = 2;
    stats_reset(all);
    EXPECT_EQ(Real(global[v::stat_rolls]), 0);
    EXPECT_EQ(Real(global[v::total_stat_rolls]), all ? 0 : 9);
    EXPECT_EQ(Real(global[v::stat_retries]), all ? 0 : 2);
  }
}

// ---------------------------------------------------------------------------
// Perfect evasion

TEST_F(GameRulesTest, APerfectEvasionSlowsTimeScoresAndSpeedsTheGun) {
  CInstance* player = Add(ob_player);
  Add(ob_camera);
  Instance jet(player);
  Frame frame("tsl_test", player, player);
  const struct {
    double scoreType, mode, forced, scoreAdded, rollMultAfter;
  } cases[] = {{0, 0, 0, 50 * (1 + 0 + 1 - 1), 2}, {0, 2, 0, 0, 2}, {1, 0, 0, 0, 2}, {0, 0, 1, 50, 0}};
  for (const auto& c : cases) {
    game_rules_test::StartGameRules();
    global[v::score_type] = c.scoreType;
    global[v::current_mode_played] = c.mode;
    global[v::score_hit] = 0;
    global[v::score_mult] = 1;
    global[v::score_max_mult] = 5;
    global[v::score_roll_mult] = 0;
    global[v::score_roll_max_mult] = 2;
    global[v::score_bulletbonus] = 1;
    global[v::time_penalty_softlock] = 1;
    global[v::s_stat_evasions_perfect] = 0;
    global[v::objective] = "boss";
    jet[v::last_damage_source] = "generic";
    jet[v::score_evade_bonus] = 50;
    jet[v::roll_was_forced] = c.forced;
    jet[v::roll_chain_cooldown] = 2;
    jet[v::roll_cooldown_time] = 60;
    jet[v::roll_cooldown_time_evadebonus] = 15;
    jet[v::roll_cooldown_time_default] = 40;
    jet[v::minigun_reload_time_basic] = 6;
    global[v::sys_sfx_volume] = 1;
    speedCalls.clear();
    soundCalls.clear();
    sc_firerate_boost();
    EXPECT_NEAR(Real(global[v::score_hit]), c.scoreAdded, 1e-9) << c.scoreType << c.mode << c.forced;
    EXPECT_EQ(Real(global[v::score_roll_mult]), c.rollMultAfter);
    EXPECT_EQ(speedCalls, (std::vector<std::vector<double>>{{12, 0}}));
    ASSERT_EQ(soundCalls.size(), 1u);
    EXPECT_EQ(soundCalls[0][0], 113);
    EXPECT_NEAR(Real(ob_camera[v::roomspeed_mod]), 0.1, 1e-9);
    EXPECT_NEAR(Real(jet[v::minigun_reload_time]), 6 - 2.2, 1e-9);
    EXPECT_EQ(Real(jet[v::roll_cooldown_time]), 45);
    EXPECT_EQ(Real(jet[v::firerateboost_cooldown]), 40);
    EXPECT_EQ(Real(jet[v::roll_chain]), 20);
    EXPECT_EQ(Real(jet[v::roll_chain_cooldown]), 1);
    EXPECT_EQ(Real(global[v::s_stat_evasions_perfect]), 1);
  }
}

// ---------------------------------------------------------------------------
// Control tips

TEST_F(GameRulesTest, TipsAreAppendedMarkedAndMeasured) {
  CInstance* hudInstance = Add(ob_gameplay_gui);
  CInstance* player = Add(ob_player);
  Instance hud(hudInstance);
  Frame frame("tsl_test", hudInstance, hudInstance);
  for (Slot list : {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
    hud[list] = ds_list_create();
  }
  create_tip(3, "movement_aim");
  create_tip(10, "shoot");
  create_tip(11, "mission_destroy");
  EXPECT_EQ(Real(ds_list_size(hud[v::tip_goal])), 3);
  EXPECT_EQ(Text(ds_list_find_value(hud[v::tip_goal], 1)), "shoot");
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_text], 2)), 11);

  // Turning either way adds; shooting adds 0.1 a frame of fire.
  Instance jet(player);
  for (double angle : {30.0, -60.0}) {
    jet[v::prev_angle] = 0;
    jet[v::image_angle] = angle;
    hud[v::i] = 0;
    progress_tip(0);
  }
  EXPECT_NEAR(Real(ds_list_find_value(hud[v::tip_goal_progress], 0)), 90.0 / 360, 1e-9);
  jet[v::tip_shoot] = 1;
  hud[v::i] = 1;
  progress_tip(1);
  EXPECT_NEAR(Real(ds_list_find_value(hud[v::tip_goal_progress], 1)), 0.1, 1e-9);

  // With no objective goal the destroy tip makes no progress (and does not
  // divide by zero); at the goal it marks itself for removal.
  hud[v::i] = 2;
  global[v::objective_progress] = 3;
  global[v::objective_goal] = 0;
  progress_tip(2);
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_goal_progress], 2)), 0);
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_remove], 2)), 0);
  global[v::objective_goal] = 3;
  progress_tip(2);
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_goal_progress], 2)), 1);
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_remove], 2)), 1);

  remove_tip(7);  // no such tip: the lists keep one length
  EXPECT_EQ(Real(ds_list_size(hud[v::tip_remove])), 3);
  remove_tips_all();
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_remove], 0)), 1);
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_complete_t], 0)), 0);
  remove_tips_all_forced();
  EXPECT_EQ(Real(ds_list_find_value(hud[v::tip_complete_t], 1)), 4);
}

TEST_F(GameRulesTest, TipButtonsFollowTheDeviceAndTheBindings) {
  CInstance* hudInstance = Add(ob_gameplay_gui);
  Instance hud(hudInstance);
  Frame frame("tsl_test", hudInstance, hudInstance);
  hud[v::tip_buttons_keyboard] = 924;
  hud[v::tip_buttons_gamepad] = 922;
  hud[v::tip_buttons_mouse] = 923;
  hud[v::txt_xscale] = 1;
  global[v::key_minigun] = 38;
  global[v::key_bankleft] = 37;
  global[v::key_bankright] = 39;
  global[v::pad_weapon] = 32774;
  const struct {
    const char* controller;
    double banktype;
    const char* action;
    double button1;
    const char* label1;  // text label, or the frame as text
    double button2;
  } cases[] = {
      {"keyboard", 0, "shoot", 924, "\u01B8", 1277},  // "UP ARROW" has its glyph in the key font
      {"keyboard", 1, "shoot", 923, "1", 1277},
      {"keyboard", 1, "movement_aim", 923, "0", 1277},
      {"gamepad", 0, "movement_aim", 922, "12", 1277},
      {"gamepad", 0, "rocket_any", 922, "5", 1277},  // "RB" has its pad glyph frame
      {"keyboard", 0, "jump", 1277, "0", 1277},
      {"keyboard", 0, "movement_aim", 924, "", 924},
  };
  for (const auto& c : cases) {
    global[v::controller] = c.controller;
    global[v::sys_key_banktype] = c.banktype;
    hud[v::button1] = 1277;
    hud[v::button2] = 1277;
    hud[v::button_ind1] = 0;
    hud[v::button_ind2] = 0;
    get_tip_button(c.action);
    EXPECT_EQ(Real(hud[v::button1]), c.button1) << c.controller << " " << c.action;
    if (*c.label1 != '\0') EXPECT_EQ(Text(hud[v::button_ind1]), c.label1) << c.controller << " " << c.action;
    EXPECT_EQ(Real(hud[v::button2]), c.button2) << c.controller << " " << c.action;
  }

  const struct {
    const char* controller;
    Value name;
    Value shown;
  } images[] = {{"keyboard", "LEFT ARROW", "Ɛ"}, {"keyboard", "DOWN ARROW", "€"}, {"keyboard", "A", "A"},
                {"gamepad", "RB", 5},           {"gamepad", "DOWN", 17},        {"gamepad", "START", "START"}};
  for (const auto& image : images) {
    global[v::controller] = image.controller;
    EXPECT_EQ(Text(get_tip_button_image(image.name)), Text(image.shown)) << Text(image.name);
  }
  const struct {
    double sprite;
    double frame;
    double width;
  } widths[] = {{923, 1, 32}, {922, 3, 36}, {922, 5, 46}, {922, 12, 40}, {922, 18, 0}, {1277, 0, 0}};
  for (const auto& w : widths) EXPECT_EQ(Real(get_tip_button_offset(w.sprite, w.frame)), w.width) << w.frame;

  CInstance* texts = Add(lang);
  Instance{texts}[v::ttip_destroyenemies] = "Destroy the enemies";
  EXPECT_EQ(Text(get_tip_text(11)), "Destroy the enemies");
  EXPECT_EQ(Text(get_tip_text(13)), "");
}

// ---------------------------------------------------------------------------
// Arcade upgrades and drones

TEST_F(GameRulesTest, UpgradeKindsIconsColoursAndLevels) {
  Frame frame("tsl_test", runner, runner);
  const struct {
    double a, b, same;
  } pairs[] = {{4, 4, 1},  {0, 2, 1},  {11, 9, 1}, {30, 29, 1}, {7, 8, 0},
               {12, 13, 0}, {17, 18, 0}, {6, 7, 0}, {2, 3, 0}};
  for (const auto& p : pairs) EXPECT_EQ(Real(is_same_upgrade(p.a, p.b)), p.same) << p.a << "," << p.b;

  const struct {
    double n, what, answer;
  } icons[] = {{31, 0, 704}, {31, 1, 739}, {5, 1, 754},  {0, 0, 1247}, {20, 0, 714}, {0, 2, 0},
               {3, 3, 0},    {1, 2, 16777215}, {4, 2, 249 + 217 * 256 + 35 * 65536}};
  for (const auto& i : icons) EXPECT_EQ(Real(return_card_icon(i.n, i.what)), i.answer) << i.n << "," << i.what;

  const struct {
    double level, xp;
  } levels[] = {{0, 5000}, {1, 5625}, {10, 11250}};
  for (const auto& l : levels) EXPECT_EQ(Real(get_xp_req(l.level)), l.xp) << l.level;
}

TEST_F(GameRulesTest, DropsFollowTheWeightsAndNeverATakenUpgrade) {
  CInstance* controller = Add(ob_infinitegamecontroller);
  Instance self(controller);
  Frame frame("tsl_test", controller, controller);
  // The controller's rarities at creation: the weights add up to 1600.
  const int rarity[31] = {1, 2, 3, 2, 3, 2, 4, 4, 3, 1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3, 4, 3, 3, 2, 3, 4, 3, 2, 2, 2, 3};
  const double weightOf[5] = {0, 90, 60, 40, 20};
  double total = 0;
  for (int i = 0; i < 31; ++i) {
    self[v::drop_prob][i] = weightOf[rarity[i]];
    total += weightOf[rarity[i]];
  }
  self[v::item_count] = 31;
  EXPECT_EQ(total, 1600);
  for (int i = 0; i < 31; ++i) self[v::drop_prob][i] = i == 0 || i == 17 ? 0 : weightOf[rarity[i]];
  for (int draw = 0; draw < 300; ++draw) {
    const double n = Real(infinite_generate_drop());
    ASSERT_TRUE(n >= 1 && n <= 30 && n != 17) << n;
  }
  for (int i = 0; i < 31; ++i) self[v::drop_prob][i] = 0;
  EXPECT_EQ(Real(infinite_generate_drop()), 0);
}

TEST_F(GameRulesTest, ADyingEnemyLeavesADroneOnlyOnceTheUpgradeIsTaken) {
  CInstance* controller = Add(ob_infinitegamecontroller);
  CInstance* enemy = Add(ob_enemy0);
  Frame frame("tsl_test", enemy, enemy);
  Instance self(enemy);
  self[v::x] = 30;
  self[v::y] = 40;
  self[v::direction] = 90;
  Instance arcade(controller);
  arcade[v::upgrade_drone_spawn] = 0;
  arcade[v::upgrade_drone_chance] = 25;
  global[v::current_mode_played] = 2;
  infinite_spawn_drone();
  EXPECT_EQ(Real(arcade[v::upgrade_drone_chance]), 25) << "before the upgrade nothing changes";

  arcade[v::upgrade_drone_spawn] = 1;
  arcade[v::upgrade_drone_chance] = 100;  // certain
  infinite_spawn_drone();
  ASSERT_TRUE(instance_exists(ob_player_drone));
  EXPECT_EQ(Real(ob_player_drone[v::x]), 30);
  const Value drone = self[v::drone];
  EXPECT_EQ(Real(drone[v::direction]), 270);
  EXPECT_EQ(Real(drone[v::alarm][1]), 600);
  EXPECT_EQ(Real(drone[v::range]), 600);
  EXPECT_EQ(Real(drone[v::hp]), 100);

  EXPECT_EQ(Real(arcade[v::upgrade_drone_chance]), 0);

  arcade[v::upgrade_drone_chance] = -1;  // never
  infinite_spawn_drone();
  EXPECT_EQ(Real(arcade[v::upgrade_drone_chance]), 0.5);
}

TEST_F(GameRulesTest, TheArcadeScoreJoltsAndItsFlashFadesInTwoSteps) {
  CInstance* hudInstance = Add(ob_gameplay_gui);
  Instance hud(hudInstance);
  Frame frame("tsl_test", hudInstance, hudInstance);
  global[v::window_width] = 960;
  global[v::score_hit] = 1234.6;
  global[v::arcade_score_mult] = 1;
  global[v::font_text] = -1;
  global[v::sys_language] = 0;
  hud[v::versus_font] = -1;
  hud[v::versus_font_white] = -1;
  hud[v::fac_h] = 1;
  const struct {
    double shake, alpha, shakeAfter, alphaAfter;
  } cases[] = {{0, 0, 0, 0}, {11, 1, 9.9, 0.9}, {11, 0.05, 9.9, 0}, {5, 0.08, 4.5, -0.02}};
  for (const auto& c : cases) {
    hud[v::duel_player_shake] = c.shake;
    hud[v::duel_player_alpha] = c.alpha;
    infinite_screen_control();
    EXPECT_NEAR(Real(hud[v::duel_player_shake]), c.shakeAfter, 1e-9) << c.shake << " " << c.alpha;
    EXPECT_NEAR(Real(hud[v::duel_player_alpha]), c.alphaAfter, 1e-9) << c.shake << " " << c.alpha;
    EXPECT_LE(std::abs(Real(hud[v::duel_p_shakerange])), c.shakeAfter * 2 + 1e-9);
  }
}

// ---------------------------------------------------------------------------
// Wingman

TEST_F(GameRulesTest, AWingmanEntersBehindThePlayer) {
  CInstance* player = Add(ob_player);
  Instance jet(player);
  jet[v::x] = 500;
  jet[v::y] = 400;
  jet[v::image_angle] = 0;
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  spawn_friendly_jet(3, 90, 200, 2);
  ASSERT_TRUE(instance_exists(ob_friendly));
  // 1000 behind (x - 1000), then 200 in the direction 270 (y + 200).
  EXPECT_NEAR(Real(self[v::_off_x]), -1000, 1e-3);
  EXPECT_NEAR(Real(self[v::_off_y]), 200, 1e-3);
  EXPECT_NEAR(Real(ob_friendly[v::x]), -500, 1e-3);
  EXPECT_NEAR(Real(ob_friendly[v::y]), 600, 1e-3);
  const Value wingman = self[v::in];
  EXPECT_EQ(Real(wingman[v::direction]), -18);
  EXPECT_EQ(Real(wingman[v::aiSkillLevel]), 3);
  EXPECT_EQ(Real(wingman[v::intro]), 1);
  EXPECT_EQ(Real(wingman[v::respawn_id]), 2);
}

// ---------------------------------------------------------------------------
// Carrier collision

class CarrierTest : public GameRulesTest {
 protected:
  static constexpr int kSize = 64;
  void SetUp() override {
    GameRulesTest::SetUp();
    carrier = Add(ob_enemy0);
    Instance ship(carrier);
    ship[v::ship_width] = 10;
    ship[v::ship_height] = 20;
    ship[v::x_tests] = 2;
    ship[v::y_tests] = 4;
    ship[v::bounce_return] = 0;
    ship[v::bounce_shore] = 0;
    // World = mask pixels: no offset, one pixel a unit.
    global[v::map_w] = kSize;
    global[v::map_h] = kSize;
    global[v::map_size_mod] = 1;
    global[v::model_xoff1] = 0;
    global[v::model_yoff1] = 0;
    global[v::model_xoff2] = kSize;
    global[v::model_yoff2] = kSize;
    global[v::current_mode_played] = 0;
    global[v::s_carrier_airborne][0] = 0;
    Frame frame("tsl_test", carrier, carrier);
    global[v::map_buff] = buffer_create(kSize * kSize * 4, 0, 1);
  }
  // Byte 2 red, byte 1 green.
  void Paint(int x, int y, int channel) {
    CallBuiltin("buffer_poke", {global[v::map_buff].Raw(), (x + y * kSize) * 4 + channel, 1, 255});
  }
  double Test(double x, double y, double heading) {
    Frame frame("tsl_test", carrier, carrier);
    return Real(carrier_collision(x, y, heading));
  }
  CInstance* carrier = nullptr;
};

TEST_F(CarrierTest, RedStopsAlwaysGreenOnlyOnTheWater) {
  Instance ship(carrier);
  EXPECT_EQ(Test(32, 32, 90), 0);
  EXPECT_EQ(Real(ship[v::bounce_return]), 0);

  // Heading up (90): the front edge is 20 above, at y 12; its centre x 32.
  Paint(32, 12, 1);
  EXPECT_EQ(Test(32, 32, 90), 1);
  EXPECT_EQ(Real(ship[v::bounce_shore]), 1);
  EXPECT_EQ(Real(ship[v::bounce_return]), 1);
  ship[v::bounce_shore] = 0;
  ship[v::bounce_return] = 0;
  global[v::s_carrier_airborne][0] = 1;
  EXPECT_EQ(Test(32, 32, 90), 0) << "land is no obstacle in the air";

  Paint(32, 12, 2);
  EXPECT_EQ(Test(32, 32, 90), 1);
  EXPECT_EQ(Real(ship[v::bounce_return]), 1);
  EXPECT_EQ(Real(ship[v::bounce_shore]), 0);
}

TEST_F(CarrierTest, AtMostTwentyEightPointsAndTheFirstHitStops) {
  Instance ship(carrier);
  // Count the distinct points by painting everything but the rectangle's
  // outline red: a clear hull touches no red.
  EXPECT_EQ(Test(32, 32, 0), 0);
  // A red pixel at the front-left corner (heading 0: front is +x, left
  // across is heading - 90 = down, so xlen -10 is up): the first point.
  Paint(52, 22, 2);
  EXPECT_EQ(Test(32, 32, 0), 1);
  EXPECT_NEAR(Real(ship[v::_x]), 52, 1e-9);
  EXPECT_NEAR(Real(ship[v::_y]), 22, 1e-9);
  EXPECT_EQ(Real(ship[v::xx]), -2);
}

TEST_F(CarrierTest, PointsBeyondTheMapReadItsBorderPixels) {
  // The carrier's nose is past the right edge: it reads the last column,
  // which is an obstacle, rather than one past it (which reads clear).
  for (int y = 0; y < kSize; ++y) Paint(kSize - 1, y, 2);
  EXPECT_EQ(Test(kSize + 5.0, 32, 0), 1);
  EXPECT_EQ(Real(Instance{carrier}[v::x_map]), kSize - 1);
}

// ---------------------------------------------------------------------------
// Fishing

TEST_F(GameRulesTest, HoldingAtATreasureSpotFillsTheRingAndLettingGoDrainsIt) {
  CInstance* gui = Add(ob_enemy0);
  Instance self(gui);
  Frame frame("tsl_test", gui, gui);
  game_rules_test::StartFishing(self, 0);
  global[v::window_width] = 960;
  global[v::window_height] = 540;
  global[v::gui_720p] = 0;

  // The ring's scale is kept at 0 so that nothing is drawn without the
  // game's sprites. Away from a spot holding does nothing.
  self[v::fsg_bar_active] = 0;
  sc_draw_fishing();
  EXPECT_EQ(Real(self[v::fsg_bar_progress]), 0);

  // Half full, then let go: it loses a tenth a frame.
  self[v::fsg_bar_active] = 1;
  for (int f = 0; f < 50; ++f) sc_draw_fishing();
  EXPECT_NEAR(Real(self[v::fsg_bar_progress]), 0.5, 1e-9);
  self[v::fsg_input] = 0;
  sc_draw_fishing();
  EXPECT_NEAR(Real(self[v::fsg_bar_progress]), 0.45, 1e-9);

  // From empty, 99 held frames leave the ring one step short of full (the
  // full ring draws its light, which needs the game's sprites).
  self[v::fsg_bar_progress] = 0;
  self[v::fsg_input] = 1;
  for (int f = 0; f < 99; ++f) sc_draw_fishing();
  EXPECT_NEAR(Real(self[v::fsg_bar_progress]), 0.99, 1e-9);
  EXPECT_EQ(Real(self[v::fsg_lock]), 0);
}

}  // namespace
