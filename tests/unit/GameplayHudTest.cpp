// The in-mission display and the start countdown driven headless: their
// events run on instances of a small world, the sounds they start are
// recorded, and the state they keep is read back.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/HudTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

using hudtest::soundsPlayed;

int LiveLists() {
  int live = 0;
  for (int32_t index = 0; index < DsListTable.Used(); ++index) live += GetDsList(index) != nullptr ? 1 : 0;
  return live;
}

class GameplayHudTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessMode = true;
    hudtest::PrepareHudCode();
  }

  void SetUp() override {
    soundsPlayed.clear();
    for (auto [index, name] : {std::pair{47, "ob_system"}, {50, "ob_gameplay_gui"}, {56, "ob_started_gui"},
                               {64, "ob_objective"}, {80, "ob_inmission_dialogue"}, {82, "ob_player"},
                               {208, "ob_enemy_papa"}}) {
      world.AddObject(index, name);
    }
    Instance self(nullptr);
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    global[v::s_module_state][18][0] = 0;
    global[v::s_module_state][18][1] = 0;
    global[v::objective] = "destroy";
    global[v::current_mode_played] = 0;
    global[v::won] = 0;
    global[v::danger_stage] = 0;
    global[v::wrongway_stage] = 0;
    global[v::player_hp_max] = 100;
    global[v::score_type] = 0;
    global[v::score_mult] = 1;
    global[v::white_black_screen] = 0;
    global[v::boss_id] = -4;
  }

  CInstance* AddHud() {
    CInstance* hud = world.AddInstance(50);
    tsl_Object_ob_gameplay_gui_Create_0(hud, hud);
    return hud;
  }
  CInstance* AddPlayer(double started) {
    CInstance* player = world.AddInstance(82);
    Instance jet(player);
    jet[v::started] = started;
    jet[v::dead] = 0;
    jet[v::hp] = 100;
    jet[v::charge_reload_timer] = 0;
    jet[v::charge_reload_timer_max] = 100;
    jet[v::aftrbrn_lock] = 0;
    return player;
  }
  static void Step(CInstance* hud) { tsl_Object_ob_gameplay_gui_Step_0(hud, hud); }
  static void EndStep(CInstance* hud) { tsl_Object_ob_gameplay_gui_Step_2(hud, hud); }

  TargetWorld world;
};

double Real(const Value& value) { return value.Real(); }

TEST_F(GameplayHudTest, CreateLeavesTheDisplayHiddenWithEmptyTipListsAndTheBlinkArmed) {
  global[v::show_gameplay_interface] = 1;
  global[v::window_width] = 1920;
  global[v::window_height] = 1080;
  CInstance* hud = AddHud();
  Instance self(hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 0);
  EXPECT_EQ(hud->alarms[0], 5);
  EXPECT_EQ(Real(self[v::fac_w]), 2);
  EXPECT_EQ(Real(self[v::fac_h]), 2);
  EXPECT_EQ(Real(self[v::wave_timer]), 9999);
  EXPECT_EQ(Real(self[v::spr_danger]), 401);
  EXPECT_EQ(Real(self[v::spr_wrongway]), 418);
  EXPECT_EQ(Real(self[v::mult_bar_col]), 233 + 52 * 256 + 92 * 65536);
  for (Slot list : {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
    EXPECT_EQ(Real(ds_list_size(self[list])), 0);
  }
  // The low-health blink turns over and comes round again.
  tsl_Object_ob_gameplay_gui_Alarm_0(hud, hud);
  EXPECT_EQ(Real(self[v::player_hp_merge]), 1);
  EXPECT_EQ(hud->alarms[0], 5);
  tsl_Object_ob_gameplay_gui_Alarm_0(hud, hud);
  EXPECT_EQ(Real(self[v::player_hp_merge]), 0);
}

TEST_F(GameplayHudTest, TheAlternativeWarningsFollowEitherModuleOfRowEighteen) {
  const struct {
    double first, second, cute;
  } cases[] = {{3, 0, 1}, {0, 3, 1}, {2, 2, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    global[v::s_module_state][18][0] = c.first;
    global[v::s_module_state][18][1] = c.second;
    Instance self(AddHud());
    EXPECT_EQ(Real(self[v::cutewarning]), c.cute) << c.first << ", " << c.second;
  }
}

TEST_F(GameplayHudTest, TheBarsSlideOutAfterTheStartAndTheDisplayShowsInTheFortyFirstStep) {
  CInstance* hud = AddHud();
  CInstance* player = AddPlayer(0);
  Instance self(hud);
  // Before the start, the flag is cleared whatever sets it.
  global[v::show_gameplay_interface] = 1;
  Step(hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 0);
  EXPECT_EQ(Real(self[v::cinematic_border_ymod]), 0);

  Instance{player}[v::started] = 1;
  for (int step = 1; step <= 40; ++step) {
    Step(hud);
    EXPECT_EQ(Real(self[v::cinematic_border_ymod]), 3 * step);
    EXPECT_EQ(Real(global[v::show_gameplay_interface]), 0) << "step " << step;
  }
  Step(hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 1);
  EXPECT_EQ(Real(self[v::cinematic_border_ymod]), 120);
  // The health bar glitches in: 8 steps of counting, shown in the 9th.
  for (int step = 0; step < 8; ++step) Step(hud);
  EXPECT_EQ(Real(self[v::player_hp_glitchstage]), 1);

  // The jet's death: hidden, both bars glitch out.
  tsl_Object_ob_gameplay_gui_Alarm_1(hud, hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 0);
  EXPECT_EQ(Real(self[v::player_hp_glitchstage]), 2);
  EXPECT_EQ(Real(self[v::player_aftrbrn_glitchstage]), 2);
}

TEST_F(GameplayHudTest, ADeathDuringAPauseHidesTheDisplayOnceTheGameRunsAgain) {
  CInstance* hud = AddHud();
  CInstance* system = world.AddInstance(47);
  Instance{system}[v::paused] = 1;
  global[v::show_gameplay_interface] = 1;
  tsl_Object_ob_gameplay_gui_Alarm_1(hud, hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 1);
  EXPECT_EQ(hud->alarms[1], 1) << "the hide is tried again";
  Instance{system}[v::paused] = 0;
  tsl_Object_ob_gameplay_gui_Alarm_1(hud, hud);
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), 0);
  EXPECT_EQ(Real(Instance{hud}[v::player_hp_glitchstage]), 2);
}

TEST_F(GameplayHudTest, TheBarsComeBackAtTheWinExceptAfterTheBigBossFights) {
  const struct {
    const char* tag;
    double mode;
    double ymodAfterWin;
  } cases[] = {{"sub", 0, 120}, {"sub", 2, 117}, {"minor", 0, 117}};
  CInstance* hud = AddHud();
  CInstance* boss = world.AddInstance(64);  // the objective stands in for the boss as well
  Instance self(hud);
  Instance objective(boss);
  global[v::objective] = "boss";
  global[v::boss_id] = boss->id;
  for (const auto& c : cases) {
    objective[v::boss_tag] = c.tag;
    objective[v::winTimer] = 100;
    objective[v::winTimer_default] = 100;
    global[v::current_mode_played] = c.mode;
    self[v::cinematic_border_ymod] = 120;
    Step(hud);
    EXPECT_EQ(Real(self[v::cinematic_border_ymod]), 120) << "the win countdown has not started";
    objective[v::winTimer] = 99;
    Step(hud);
    EXPECT_EQ(Real(self[v::cinematic_border_ymod]), c.ymodAfterWin) << c.tag << " in mode " << c.mode;
  }
}

TEST_F(GameplayHudTest, TheDangerSignAppearsRunsAtItsStageSpeedAndDisappears) {
  CInstance* hud = AddHud();
  Instance self(hud);
  global[v::danger_stage] = 2;
  for (int step = 1; step <= 9; ++step) {
    EXPECT_EQ(Real(self[v::danger_sprite_stage]), 0) << "still appearing before step " << step;
    Step(hud);
  }
  EXPECT_EQ(Real(self[v::danger_speed]), 100);
  EXPECT_EQ(Real(self[v::danger_sprite_stage]), 1);
  EXPECT_EQ(Real(self[v::spr_danger]), 413);
  global[v::danger_stage] = 4;
  Step(hud);
  EXPECT_EQ(Real(self[v::spr_danger]), 409) << "critical";
  EXPECT_EQ(Real(self[v::danger_speed]), 10);

  global[v::danger_stage] = 5;
  Step(hud);
  EXPECT_EQ(Real(global[v::danger_stage]), 0);
  int steps = 1;
  while (Real(self[v::danger_sprite_stage]) != 0 && steps < 100) {
    Step(hud);
    ++steps;
  }
  EXPECT_EQ(steps, 29);
  EXPECT_EQ(Real(self[v::spr_danger]), 405);
}

TEST_F(GameplayHudTest, TheWrongWaySignAppearsAndDisappearsInNineStepsEach) {
  CInstance* hud = AddHud();
  Instance self(hud);
  global[v::wrongway_stage] = 1;
  for (int step = 0; step < 9; ++step) Step(hud);
  EXPECT_EQ(Real(self[v::wrongway_sprite_stage]), 1);
  EXPECT_EQ(Real(self[v::spr_wrongway]), 419);
  global[v::wrongway_stage] = 2;
  for (int step = 0; step < 8; ++step) Step(hud);
  EXPECT_EQ(Real(self[v::wrongway_sprite_stage]), 2);
  EXPECT_EQ(Real(self[v::spr_wrongway]), 420);
  Step(hud);
  EXPECT_EQ(Real(self[v::wrongway_sprite_stage]), 0);
}

TEST_F(GameplayHudTest, InstrumentSpritesFollowTheResolutionTheRedTintAndTheOneHitMode) {
  CInstance* hud = AddHud();
  Instance self(hud);
  Step(hud);
  EXPECT_EQ(Real(self[v::spr_player_rockets]), 486);
  EXPECT_EQ(Real(self[v::spr_hpbar]), 830);
  // The red tint: 720p off, rockets 488 with 14 frames 9 apart.
  self[v::redbar_pulse] = 1;
  global[v::danger_stage] = 4;
  Step(hud);
  EXPECT_EQ(Real(self[v::redbar]), 1);
  EXPECT_EQ(Real(self[v::spr_player_rockets]), 488);
  EXPECT_EQ(Real(self[v::spr_rockets_frames]), 14);
  EXPECT_EQ(Real(self[v::spr_rockets_step]), 9);
  EXPECT_EQ(Real(self[v::spr_hpbar]), 844);
  global[v::danger_stage] = 0;
  // The one-hit mode reaches the drawn health sprites one step later.
  global[v::gui_720p] = 1;
  global[v::player_hp_max] = 1;
  self[v::redbar_pulse] = 0;
  Step(hud);
  EXPECT_EQ(Real(self[v::spr_hpbar]), 830);
  EXPECT_EQ(Real(self[v::acehealth]), 1);
  Step(hud);
  EXPECT_EQ(Real(self[v::spr_hpbar]), 892);
  EXPECT_EQ(Real(self[v::spr_hpbar_plate]), 896);
  EXPECT_EQ(Real(self[v::spr_flip_backplate]), 811);
}

TEST_F(GameplayHudTest, TheBadgeFlashFadesInFourteenEndStepsAndStepsAsideForTheRadio) {
  CInstance* hud = AddHud();
  Instance self(hud);
  self[v::rank_addflash] = 1;
  for (int step = 1; step <= 13; ++step) {
    EndStep(hud);
    EXPECT_GT(Real(self[v::rank_addflash]), 0) << "end step " << step;
  }
  EndStep(hud);
  EXPECT_EQ(Real(self[v::rank_addflash]), 0);

  world.AddInstance(80);
  for (int step = 0; step < 80; ++step) EndStep(hud);
  EXPECT_NEAR(Real(self[v::rank_x_shift]), 300, 0.01);
  EXPECT_EQ(Real(self[v::rank_icon][6]), 934);
  EXPECT_EQ(Real(self[v::rankbar_x]), 960 * 0.91);
}

TEST_F(GameplayHudTest, TheEndStepShakesChangedCountersAndRaisesEachObjectiveTickOnce) {
  CInstance* hud = AddHud();
  Instance self(hud);
  global[v::scoreattack_target] = 100;
  global[v::objective_progress] = 0;
  global[v::score_hit] = 0;
  global[v::duel_player_kills] = 1;
  global[v::duel_rival_kills] = 1;
  // A kill after the display's step and before its end step shakes the counter.
  global[v::objective] = "rivalduel";
  Step(hud);
  global[v::duel_rival_kills] = 2;
  EndStep(hud);
  EXPECT_EQ(Real(self[v::duel_rival_shake]), 11);
  EXPECT_EQ(Real(self[v::duel_rival_alpha]), 1);
  EXPECT_EQ(Real(self[v::duel_player_shake]), 0);

  // Score attack: one tick when the target is first reached, none after.
  global[v::objective] = "scoreattack";
  global[v::score_hit] = 100;
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 1);
  self[v::ui_objective_tick] = 0;
  global[v::score_hit] = 50;
  EndStep(hud);
  global[v::score_hit] = 150;
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 0);

  // Hacking: a tick whenever the progress moved during the step.
  global[v::objective] = "hack";
  tsl_Object_ob_gameplay_gui_Step_1(hud, hud);
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 0);
  tsl_Object_ob_gameplay_gui_Step_1(hud, hud);
  global[v::objective_progress] = 1;
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 1);

  // The jet's start raises one more, once.
  self[v::ui_objective_tick] = 0;
  global[v::objective] = "destroy";
  AddPlayer(1);
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 1);
  self[v::ui_objective_tick] = 0;
  EndStep(hud);
  EXPECT_EQ(Real(self[v::ui_objective_tick]), 0);

  // The infinite mode puts the badge above the window's top edge.
  global[v::objective] = "infinite";
  EndStep(hud);
  EXPECT_EQ(Real(self[v::rankbar_x]), 960 * 0.92);
  EXPECT_EQ(Real(self[v::rankbar_y]), 540 * -0.01);
  EXPECT_EQ(Real(self[v::rank_x_shift]), 0);
}

TEST_F(GameplayHudTest, RoomRestartsLeaveNoTipListBehind) {
  const int before = LiveLists();
  for (int restart = 0; restart < 50; ++restart) {
    CInstance* hud = AddHud();
    ds_list_add(Instance{hud}[v::tip_x], 0);  // a tip on screen at the room's end
    EXPECT_EQ(LiveLists(), before + 6);
    tsl_Object_ob_gameplay_gui_CleanUp_0(hud, hud);
  }
  EXPECT_EQ(LiveLists(), before);
}

// The countdown banner against a jet whose stage the test sets.
class CountdownBannerTest : public GameplayHudTest {
 protected:
  void SetUp() override {
    GameplayHudTest::SetUp();
    player = AddPlayer(0);
    Instance jet(player);
    jet[v::countdown_wait] = -1;
    jet[v::started_stage] = -1;
    jet[v::burn_stage] = 0;
    banner = world.AddInstance(56);
    tsl_Object_ob_started_gui_Create_0(banner, banner);
    global[v::sys_sfx_volume] = 1;
    global[v::last_room] = 99;  // the mission was entered from another room
    tsl_Object_ob_started_gui_Step_0(banner, banner);
    tsl_Object_ob_started_gui_Draw_64(banner, banner);  // the first frame only clears first_frame
  }
  double ShowStage(double stage) {
    Instance{player}[v::started_stage] = stage;
    tsl_Object_ob_started_gui_Step_0(banner, banner);
    return Real(Instance{banner}[v::sprite_index]);
  }
  CInstance* player = nullptr;
  CInstance* banner = nullptr;
};

TEST_F(CountdownBannerTest, TheSpritesFollowTheStagesWithABeepPerCountAndEndAfterTheCall) {
  EXPECT_EQ(ShowStage(0), 484);
  EXPECT_EQ(ShowStage(0), 484);
  EXPECT_EQ(ShowStage(1), 483);
  EXPECT_EQ(ShowStage(2), 482);
  EXPECT_EQ(Real(Instance{player}[v::burn_stage]), 1);
  EXPECT_EQ(ShowStage(3), 485);
  EXPECT_EQ(soundsPlayed, (std::vector<int>{137, 137, 137, 136}));
  EXPECT_FALSE(banner->IsDestroyed());
  ShowStage(4);
  EXPECT_TRUE(banner->IsDestroyed());
}

TEST_F(CountdownBannerTest, ARetryInTheSameRoomStartsOnTheRetrySpriteWithoutABeepOutsideTheArcade) {
  for (double mode : {0.0, 2.0}) {
    soundsPlayed.clear();
    global[v::current_mode_played] = mode;
    global[v::last_room] = Real(Instance{banner}[v::room]);
    Instance{banner}[v::spr_one] = 1277;
    Instance{banner}[v::sprite_index] = -1;
    EXPECT_EQ(ShowStage(2), 1277);
    EXPECT_EQ(soundsPlayed.size(), mode == 2 ? 1u : 0u) << "mode " << mode;
    ShowStage(3);
    EXPECT_EQ(soundsPlayed.back(), 136) << "the call to engage always sounds";
  }
}

TEST_F(CountdownBannerTest, TheBannerHoldsWhileTheJetWaitsOrARadioDialogueRuns) {
  Instance{player}[v::countdown_wait] = 10;
  EXPECT_EQ(ShowStage(1), -1) << "waiting: nothing changes";
  EXPECT_EQ(Real(Instance{banner}[v::waiting]), 1);
  Instance{player}[v::countdown_wait] = -1;
  world.AddInstance(80);
  EXPECT_EQ(ShowStage(1), -1) << "a dialogue freezes the banner";
  EXPECT_TRUE(soundsPlayed.empty());
}

}  // namespace
