// The in-mission display's two drawing events on the off-screen device:
// the domination panel's countdown and defeat, read back from the main
// surface, and a control tip's completion with its sounds and slide-out.
// Every sprite number the display draws is a small test sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/HudTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

using hudtest::soundsPlayed;

constexpr int kSpriteCount = 1331;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kSurfaceWidth = 496, kSurfaceHeight = 48;

// Sprites 0 to 1330, 8 x 8 solid white frames with the origin at the top
// left: ten frames for the digit strips, two for the warnings and the tip
// bars and boxes, one for every other.
std::vector<datawriter::SpriteDescription> HudSprites() {
  std::vector<datawriter::SpriteDescription> sprites(kSpriteCount);
  for (int n = 0; n < kSpriteCount; ++n) {
    sprites[n].name = "spr_test_" + std::to_string(n);
    const int frames = (n == 860 || n == 861) ? 10 : (n == 862 || n == 863 || n == 915 || n == 920 || n == 921) ? 2 : 1;
    for (int f = 0; f < frames; ++f) sprites[n].frames.push_back(FilledImage(8, 8, kOpaqueWhite, 0, 0, 7, 7));
  }
  return sprites;
}

class GameplayHudDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    hudtest::PrepareHudCode();
    // Blend mode and texture filtering change nothing these tests read.
    PointLinkAt(FN_gpu_set_blendmode, "test_nothing", hudtest::FakeNothing, -1);
    PointLinkAt(FN_gpu_set_texfilter, "test_nothing", hudtest::FakeNothing, -1);
    soundsPlayed.clear();
    // Script errors stop the test program: let them be read.
    DebugConsole = savedDebug_;
    OutputConsole = savedOutput_;
    NewDataFormat = true;
    LoadWrittenSprites(image_, HudSprites());
    for (auto [index, name] : {std::pair{47, "ob_system"}, {50, "ob_gameplay_gui"}, {82, "ob_player"},
                               {208, "ob_enemy_papa"}, {271, "ob_defeat"},
                               {207, "ob_boss_parent"}, {309, "ob_escortship"}, {76, "lang"},
                               {56, "ob_started_gui"}}) {
      world.AddObject(index, name);
    }
    Instance self(nullptr);
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    global[v::objective] = "domination";
    global[v::current_mode_played] = 0;
    global[v::won] = 0;
    global[v::hide_old_mission_ui] = 0;
    global[v::sys_debug_disablehud] = 0;
    global[v::sys_language] = 0;
    global[v::sys_sfx_volume] = 1;
    global[v::font_header] = -1;
    global[v::font_text] = -1;
    for (Slot font : {v::cfont_big, v::cfont_default, v::cfont_default_540, v::cfont_gamepad, v::cfont_versus,
                      v::cfont_versus_720, v::cfont_versus_red, v::cfont_versus_red_720, v::cfont_versus_white,
                      v::cfont_versus_white_720}) {
      global[font] = -1;  // the runtime's own font
    }
    global[v::dial_txt_size_alt1] = 1;
    global[v::dial_txt_size] = 1;
    global[v::dfx_stage] = -1;
    global[v::controller] = "";  // no device chosen yet: tips show no buttons
    global[v::arcade_score_mult] = 1;
    global[v::domi_lost] = 0;
    global[v::objective_failed] = 0;
    // Surfaces that just hold the top middle of a 960 x 540 display, where
    // the domination panel sits: clearing them is most of a frame's work.
    global[v::surf_gameplay_gui] = Surface_Create(kSurfaceWidth, kSurfaceHeight, -1);
    global[v::surf_gameplay_gui_alpha] = Surface_Create(kSurfaceWidth, kSurfaceHeight, -1);
    hud = world.AddInstance(50);
    tsl_Object_ob_gameplay_gui_Create_0(hud, hud);
    Instance{hud}[v::view_c_x] = 480;  // the window centre, as the step keeps it
    Instance{hud}[v::view_c_y] = 270;
    global[v::show_gameplay_interface] = 1;
    player = world.AddInstance(82);
    Instance jet(player);
    for (Slot field : {v::dead, v::flytoclouds, v::outro, v::aftrbrn_overheat_indexgui, v::aftrbrn_lock, v::stalling,
                       v::stall_mod, v::stall_limit, v::weapon_holdtimer, v::weapon_threshold, v::charge_reload_timer,
                       v::charge_reload_timer_max, v::evade_timer, v::whud_index, v::delay_damage,
                       v::delay_damage_timer}) {
      jet[field] = 0;
    }
    for (int slot = 0; slot < 4; ++slot) jet[v::rocket_reload_timer][slot] = 0;
    jet[v::rocket_reload_timer_default] = 60;
    for (Slot tipFlag : {v::tip_thrust, v::tip_shoot, v::tip_any_rocket, v::tip_press_rocket, v::tip_hold_rocket}) {
      jet[tipFlag] = 0;  // no control tip is met by itself
    }
    jet[v::hp] = 100;
    jet[v::started] = 1;
    jet[v::start_control_t] = 1;
    // One step chooses the instrument sprites the drawing uses.
    global[v::danger_stage] = 0;
    global[v::wrongway_stage] = 0;
    global[v::player_hp_max] = 100;
    global[v::boss_id] = -4;
    tsl_Object_ob_gameplay_gui_Step_0(hud, hud);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      tsl_Object_ob_gameplay_gui_CleanUp_0(hud, hud);
      Sprite_ClearAll();
      TexturePage_ForgetChunks();
      CameraManager_FreeAll();
      NewDataFormat = false;
    }
    RuntimeDeviceTest::TearDown();
  }

  void DrawFrame() { tsl_Object_ob_gameplay_gui_Draw_0(hud, hud); }
  void DrawGuiFrame() { tsl_Object_ob_gameplay_gui_Draw_64(hud, hud); }
  void EndStep() { tsl_Object_ob_gameplay_gui_Step_2(hud, hud); }
  double Hud(Slot variable) { return Instance{hud}[variable].Real(); }

  // The alpha of the main surface's pixel at (x, y).
  uint32_t MainAlphaAt(int x, int y) {
    EXPECT_TRUE(Surface_SetTarget(0, int32_t(global[v::surf_gameplay_gui].Real())));
    const std::vector<uint32_t> pixels = ReadTarget();
    Surface_ResetTarget();
    return pixels[size_t(y) * kSurfaceWidth + x] >> 24;
  }

  TargetWorld world;
  std::vector<uint8_t> image_;
  CInstance* hud = nullptr;
  CInstance* player = nullptr;
};

TEST_F(GameplayHudDrawTest, NineEnemiesWhileCountingPutTheDominationCountdownBackToTenSeconds) {
  std::vector<CInstance*> enemies;
  for (int n = 0; n < 10; ++n) enemies.push_back(world.AddInstance(208));
  for (int frame = 1; frame <= 33 + 40; ++frame) DrawFrame();  // 40 counted frames
  EXPECT_EQ(Hud(v::domi_timer_s), 9);
  enemies.back()->SetDeactivated(true);  // one shot down
  DrawFrame();
  EXPECT_EQ(Hud(v::domi_timer_s), 10);
  EXPECT_EQ(Hud(v::domi_timer_ms), 60);
  for (int frame = 0; frame < 100; ++frame) DrawFrame();
  EXPECT_EQ(Hud(v::domi_timer_s), 10) << "nine hold the countdown";
  enemies.back()->SetDeactivated(false);
}

TEST_F(GameplayHudDrawTest, DominationCountsDownTenSecondsAndLosesTheMissionAfterTheDefeatClock) {
  for (int n = 0; n < 10; ++n) world.AddInstance(208);
  // The panel glitches in over 33 frames (-15 + 33 x 0.6 = 4.8) and shows
  // from the next one on, which is also the first counted frame.
  for (int frame = 1; frame <= 33; ++frame) DrawFrame();
  EXPECT_EQ(MainAlphaAt(482, 36), 0u) << "the panel is still glitching in";
  EXPECT_EQ(Hud(v::domi_timer_s), 10);
  DrawFrame();
  EXPECT_EQ(MainAlphaAt(482, 36), 255u);
  EXPECT_EQ(Hud(v::enemycount), 9);
  for (int frame = 2; frame <= 32; ++frame) DrawFrame();
  EXPECT_EQ(Hud(v::domi_timer_s), 9) << "a second is 32 frames";
  for (int frame = 33; frame <= 320; ++frame) DrawFrame();
  EXPECT_EQ(Hud(v::domi_timer_s), 0) << "ten seconds are 320 frames";
  EXPECT_EQ(Hud(v::domi_defeat_timer), 1);
  for (int frame = 1; frame < 238; ++frame) DrawFrame();
  EXPECT_EQ(global[v::domi_lost].Real(), 0);
  DrawFrame();
  EXPECT_EQ(global[v::domi_lost].Real(), 1);
  EXPECT_EQ(global[v::objective_failed].Real(), 1);
}

// One tip as the tip script adds it, at the bottom of the list.
void AddTip(CInstance* hud, const char* goal) {
  Instance self(hud);
  ds_list_add(self[v::tip_x], 0);
  ds_list_add(self[v::tip_text], 0);
  ds_list_add(self[v::tip_goal], goal);
  ds_list_add(self[v::tip_goal_progress], 0);
  ds_list_add(self[v::tip_complete_t], 0);
  ds_list_add(self[v::tip_remove], 0);
}

TEST_F(GameplayHudDrawTest, AMetTipSoundsTicksAndSlidesOutOnceWithdrawn) {
  AddTip(hud, "shoot");
  Instance self(hud);
  for (int frame = 0; frame < 60; ++frame) DrawGuiFrame();
  EXPECT_GT(ds_list_find_value(self[v::tip_x], 0).Real(), 0.99) << "slid in";
  EXPECT_TRUE(soundsPlayed.empty());

  ds_list_set(self[v::tip_goal_progress], 0, 1);
  std::vector<std::pair<int, int>> sounds;  // (frame of the completion, sound)
  int tickedFrom = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    const size_t before = soundsPlayed.size();
    DrawGuiFrame();
    for (size_t n = before; n < soundsPlayed.size(); ++n) sounds.push_back({frame, soundsPlayed[n]});
    if (tickedFrom == 0 && Hud(v::checkbox) == 1) tickedFrom = frame;
  }
  EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{2, 163}, {12, 141}}));
  EXPECT_EQ(tickedFrom, 41);

  // Withdrawn: it stays until its completion time reaches 3, then slides
  // out and is deleted once below 0.1.
  ds_list_set(self[v::tip_remove], 0, 1);
  int frames = 0;
  while (ds_list_find_value(self[v::tip_complete_t], 0).Real() < 3 - 1e-6) {
    DrawGuiFrame();
    ++frames;
    ASSERT_GT(ds_list_find_value(self[v::tip_x], 0).Real(), 0.99) << "still shown at frame " << frames;
  }
  double lastX = 1;
  while (ds_list_size(self[v::tip_x]).Real() > 0 && frames < 1000) {
    lastX = ds_list_find_value(self[v::tip_x], 0).Real();
    DrawGuiFrame();
    ++frames;
  }
  EXPECT_EQ(ds_list_size(self[v::tip_remove]).Real(), 0) << "deleted from every list";
  EXPECT_LT(lastX * 0.925, 0.1);
  EXPECT_GE(lastX, 0.1);
}

TEST_F(GameplayHudDrawTest, WithoutAJetOrADefeatScreenTheFrameSkipsWhatNeedsThemAndClearsTheSurfaces) {
  for (int n = 0; n < 10; ++n) world.AddInstance(208);
  for (int frame = 0; frame < 40; ++frame) DrawFrame();
  ASSERT_EQ(MainAlphaAt(482, 36), 255u);
  Instance self(hud);
  self[v::hud_lerp_x] = 7;
  // The jet gone: no sway is computed and no defeat sprite is drawn, but
  // the main surface is still cleared and redrawn.
  player->SetDeactivated(true);
  global[v::show_gameplay_interface] = 0;
  DrawFrame();
  EXPECT_EQ(Hud(v::hud_lerp_x), 7);
  EXPECT_EQ(MainAlphaAt(482, 36), 0u);
  player->SetDeactivated(false);
}

TEST_F(GameplayHudDrawTest, TheHealthBarFrameFollowsTheHealthInStepsOfFive) {
  Instance self(hud);
  self[v::player_hp_glitchstage] = 1;
  self[v::hpbar_minimize_timer] = 100;
  global[v::objective] = "destroy";
  Instance jet(player);
  const struct {
    double hp, frame;
  } cases[] = {{3, 1}, {0, 0}, {-4, 0}, {57, 11}, {100, 20}};
  for (const auto& c : cases) {
    jet[v::hp] = c.hp;
    DrawFrame();
    EXPECT_EQ(Hud(v::hp_ind), c.frame) << "health " << c.hp;
  }
  // Pips show while a slot reloads; the counter sits 152 below the centre.
  jet[v::rocket_reload_timer][1] = 30;
  DrawFrame();
  EXPECT_EQ(Hud(v::player_rockets_x), 480 - 17);
  EXPECT_EQ(Hud(v::player_rockets_y), 270 + 152);
  EXPECT_EQ(Hud(v::i), 4) << "the pip loop ran";
}

TEST_F(GameplayHudDrawTest, TheEscortGaugeShowsTheShipsHealthAndNoShipAsNoHealth) {
  global[v::objective] = "escortship";
  global[v::objective_progress] = 0.25;
  DrawFrame();
  EXPECT_EQ(Hud(v::escort_mission_progression), lerp(480 - 134, 480 + 134, 0.25).Real());
  EXPECT_EQ(Instance{hud}[v::escort_hp_text], "0%") << "no escorted ship";
  Instance ship(world.AddInstance(309));
  const struct {
    double hp, start;
    const char* text;
  } cases[] = {{37, 50, "74%"}, {60, 50, "100%"}, {-5, 50, "0%"}, {10, 0, "0%"}};
  for (const auto& c : cases) {
    ship[v::hp] = c.hp;
    ship[v::hp_start] = c.start;
    DrawFrame();
    EXPECT_EQ(Instance{hud}[v::escort_hp_text], c.text) << c.hp << " of " << c.start;
  }
}

TEST_F(GameplayHudDrawTest, TheBossBarNeedsALiveBossAndShowsEmptyWithoutFullHealth) {
  global[v::objective] = "boss";
  global[v::hack_module] = 0;
  CInstance* part = world.AddInstance(207);
  Instance boss(part);
  boss[v::dead] = 0;
  // A boss part lives but the published boss is gone: no bar, no error.
  global[v::boss_id] = -4;
  DrawFrame();
  EXPECT_EQ(Hud(v::boss_glitch_index), 0);
  // The boss published with no full health: the bar glitches in and shows
  // empty instead of dividing by zero.
  global[v::boss_id] = double(part->id);
  global[v::boss_hp] = 500;
  global[v::boss_hp_prev] = 500;
  global[v::boss_hp_max] = 0;
  for (int frame = 0; frame < 8; ++frame) DrawFrame();
  EXPECT_NEAR(Hud(v::boss_glitch_index), 3.99, 1e-9);
  EXPECT_EQ(Hud(v::dx), 480 - 229);
  // Dead: it glitches out again.
  boss[v::dead] = 1;
  for (int frame = 0; frame < 8; ++frame) DrawFrame();
  EXPECT_EQ(Hud(v::boss_glitch_index), 0);
}

TEST_F(GameplayHudDrawTest, TheSidePlatesSpreadWithTheAfterburnersHeatAndCloseWhenItLocks) {
  Instance self(hud);
  Instance jet(player);
  global[v::objective] = "destroy";
  jet[v::aftrbrn_overheat_indexgui] = 4;
  DrawFrame();
  EXPECT_NEAR(Hud(v::mirror_power), 7.7, 1e-9);
  EXPECT_EQ(Hud(v::flip), -3) << "both sides were drawn";
  for (int frame = 0; frame < 60; ++frame) DrawFrame();
  EXPECT_NEAR(Hud(v::mirror_power), 12 - 1 / 0.7, 1e-6);
  jet[v::aftrbrn_lock] = 1;
  for (int frame = 0; frame < 60; ++frame) DrawFrame();
  EXPECT_NEAR(Hud(v::mirror_power), -6 - 1 / 0.7, 1e-6);
  EXPECT_EQ(Hud(v::hpbar_minimize_timer), 5) << "the plates keep the health bar out";
  EXPECT_EQ(Hud(v::hud_y_intro), 1);
}

TEST_F(GameplayHudDrawTest, DuelCountersPadToTwoDigitsFreezeAtTheEndAndLetTheirFlashDieAway) {
  Instance self(hud);
  global[v::objective] = "rivalduel";
  global[v::duel_player_kills] = 7;
  global[v::duel_rival_kills] = 12;
  self[v::duel_player_shake] = 11;
  self[v::duel_player_alpha] = 1;
  DrawGuiFrame();  // the layout values the counters use
  DrawFrame();
  EXPECT_EQ(self[v::player_kills_string], "07");
  EXPECT_EQ(Hud(v::rival_kills_string), 12);
  EXPECT_NEAR(Hud(v::duel_player_shake), 9.9, 1e-9);
  EXPECT_LE(std::abs(Hud(v::duel_p_shakerange)), 19.8);
  EXPECT_EQ(Hud(v::duel_r_shakerange), 0) << "no shake, no jitter";
  for (int frame = 1; frame < 20; ++frame) DrawFrame();
  EXPECT_NEAR(Hud(v::duel_player_alpha), 0, 1e-9) << "the flash lasts 20 frames";
  // After the jet's death the shown counts stay; the rival's padding goes
  // once the live count reaches ten.
  Instance{player}[v::dead] = 1;
  global[v::duel_player_kills] = 9;
  DrawFrame();
  EXPECT_EQ(self[v::player_kills_string], "07");
}

TEST_F(GameplayHudDrawTest, TheRankBadgeAndMultipliersFollowTheSettingTheModeAndTheObjective) {
  Instance self(hud);
  global[v::current_mission_played] = 3;
  global[v::s_mission_complete][3][0] = 1;
  global[v::s_mission_complete][3][2] = 2;
  global[v::sys_language] = 0;
  global[v::white_black_screen] = 0;
  global[v::score_mult] = 1;
  global[v::score_hit] = 0;
  global[v::scoreattack_target] = 100;
  global[v::scoreattack_timer] = 0;
  DrawGuiFrame();  // the layout values, fonts included
  const struct {
    const char* objective;
    double display, scoreType, mode, rank, multipliers;
  } cases[] = {
      {"destroy", 1, 0, 0, 0, 0},     // completed only once in this mode
      {"destroy", 1, 0, 2, 1, 1},     // the infinite run shows the meters
      {"destroy", 2, 1, 0, 1, 0},     // always shown; the other score type has no meters
      {"destroy", 2, 0, 0, 1, 1},
      {"scoreattack", 0, 0, 0, 0, 1}, // the setting off, the meters still
      {"infinite", 2, 0, 2, 0, 1},
      {"infinite", 2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    global[v::objective] = c.objective;
    global[v::sys_rank_display] = c.display;
    global[v::score_type] = c.scoreType;
    global[v::current_mode_played] = c.mode;
    EndStep();
    DrawFrame();
    EXPECT_EQ(Hud(v::show_rank), c.rank) << c.objective << " display " << c.display << " mode " << c.mode;
    EXPECT_EQ(Hud(v::show_multipliers), c.multipliers) << c.objective << " display " << c.display << " mode " << c.mode;
  }
  // Progress halfway on the 720p layout's best rank: the fill starts at row 84.5.
  global[v::objective] = "destroy";
  global[v::gui_720p] = 1;
  global[v::sys_rank_display] = 2;
  self[v::rank_current] = 0;
  self[v::rank_progress] = 0.5;
  EndStep();
  DrawFrame();
  EXPECT_EQ(Hud(v::rank_vishght), 84.5);
}

TEST_F(GameplayHudDrawTest, MultiplierMetersCutTheirValueToOneDecimalAndFillByItsFraction) {
  Instance self(hud);
  Instance texts(world.AddInstance(76));
  texts[v::multiplier_meter_combo] = "COMBO";
  texts[v::multiplier_meter_counter] = "ROLL";
  global[v::gui_height] = 540;
  self[v::rankbar_x] = 873.6;
  self[v::rankbar_y] = 83.7;
  self[v::show_multipliers] = 1;
  const struct {
    double combo, roll;
    const char *comboText, *rollText;
    double comboFill, rollFill, slots;
  } cases[] = {
      {2.96, 0.5, " 2.9x", " 1.5x", 0.96, 0.5, 2},
      {3, 2, " 3x", " 3x", 1, 1, 2},
      {2, 1.95, " 2x", " 2.9x", 0, 0.95, 2},
      {1.5, 0, " 1.5x", " 1x", 0.5, 0, 1},
      {1, 0, " 1x", " 1x", 0, 0, 0},
  };
  for (const auto& c : cases) {
    global[v::score_mult] = c.combo;
    global[v::score_roll_mult] = c.roll;
    DrawGuiFrame();
    EXPECT_EQ(self[v::combo_mult], c.comboText) << c.combo;
    EXPECT_EQ(self[v::counter_mult], c.rollText) << c.roll;
    EXPECT_NEAR(Hud(v::combo_percent), c.comboFill, 1e-9) << c.combo;
    EXPECT_NEAR(Hud(v::counter_percent), c.rollFill, 1e-9) << c.roll;
    EXPECT_EQ(Hud(v::mult_bg_h), c.slots);
  }
  EXPECT_EQ(Hud(v::_x), 873);
  for (int frame = 0; frame < 40; ++frame) DrawGuiFrame();
  EXPECT_LT(Hud(v::bar_bg_alpha), 0.01) << "no meter: the panel fades out";
}

TEST_F(GameplayHudDrawTest, TheMissionTitleIsTypedOutBeforeTheStart) {
  Instance self(hud);
  Instance texts(world.AddInstance(76));
  texts[v::mission_name][2] = "HARBOUR";
  texts[v::mission_goal][2] = "Sink the fleet";
  global[v::current_mission_played] = 2;
  Instance{player}[v::started] = 0;
  for (int frame = 1; frame <= 11; ++frame) DrawGuiFrame();
  EXPECT_EQ(self[v::obj_missionname], "");
  DrawGuiFrame();
  EXPECT_EQ(self[v::obj_missionname], "H") << "the first letter on the 12th frame";
  for (int frame = 0; frame < 12; ++frame) DrawGuiFrame();
  EXPECT_EQ(self[v::obj_missionname], "HARBOUR");
  EXPECT_EQ(self[v::obj_objective], "Sink th") << "seven letters after 24 frames";
}

TEST_F(GameplayHudDrawTest, TheTitleCardShowsTheBuiltTextsOfTheMissionOrTheArcadeRun) {
  Instance self(hud);
  CInstance* texts = world.AddInstance(76);
  Instance{player}[v::started] = 0;
  const struct {
    double language, mode;
    const char* name;
    const char* goal;
  } cases[] = {{0, 0, "OP 13: CONTRABAND", "Defeat boss"},
               {1, 0, "OP 13 : CONTREBANDE", "Vaincre le boss"},
               {5, 0, "OP 13: CONTRABAND", "ボスを撃破せよ"},
               {0, 2, "ARCADE MODE", "Get high score"}};
  for (const auto& c : cases) {
    global[v::sys_language] = c.language;
    tsl_Object_lang_Other_10(texts, texts);
    global[v::font_header] = -1;  // the runtime's own font draws every script
    global[v::font_text] = -1;
    global[v::current_mission_played] = 2;
    global[v::current_mode_played] = c.mode;
    self[v::obj_text_step] = 0;
    for (int frame = 0; frame < 120; ++frame) DrawGuiFrame();
    EXPECT_EQ(self[v::obj_missionname], c.name) << c.language;
    EXPECT_EQ(self[v::obj_objective], c.goal) << c.language;
  }
}

TEST_F(GameplayHudDrawTest, TheCountdownBannerDrawsItsCountAboveTheMiddleFromItsSecondFrame) {
  Instance jet(player);
  jet[v::countdown_wait] = -1;
  jet[v::started_stage] = 0;
  jet[v::started_timer] = 0;
  jet[v::started_timer_max] = 40;
  jet[v::burn_stage] = 0;
  global[v::last_room] = 99;
  CInstance* banner = world.AddInstance(56);
  tsl_Object_ob_started_gui_Create_0(banner, banner);
  const int32_t screen = Surface_Create(496, 180, -1);
  const auto drawnAt = [&](int x, int y) {
    Surface_SetTarget(0, screen);
    draw_clear_alpha(0, 0);
    tsl_Object_ob_started_gui_Step_0(banner, banner);
    tsl_Object_ob_started_gui_Draw_64(banner, banner);
    const std::vector<uint32_t> pixels = ReadTarget();
    Surface_ResetTarget();
    return pixels[size_t(y) * 496 + x] >> 24;
  };
  // 100 GUI pixels above the middle of a 960 x 540 GUI: (480, 170).
  EXPECT_EQ(drawnAt(482, 172), 0u) << "the first frame only clears first_frame";
  EXPECT_EQ(drawnAt(482, 172), 255u);
  EXPECT_EQ(Instance{banner}[v::sprite_index].Real(), 484);
  EXPECT_EQ(drawnAt(478, 172), 0u) << "nothing left of the count";
  // The count one goes once it has been up longer than a stage.
  jet[v::started_stage] = 2;
  jet[v::started_timer] = 41;
  EXPECT_EQ(drawnAt(482, 172), 0u);
  EXPECT_EQ(soundsPlayed, (std::vector<int>{137, 137}));
}

// What show_mission_text does to the display.
void ShowMissionText(CInstance* hud, const char* text) {
  Instance self(hud);
  self[v::wave_txt] = text;
  self[v::wave_timer] = 0;
  self[v::wave_off] = 1;
  self[v::wave_backw] = 0;
  self[v::wave_alpha_global] = 1;
}

TEST_F(GameplayHudDrawTest, TheBannerOpensShowsAndClosesAndRunsThreeTimesAsFastInTheOutro) {
  Instance self(hud);
  ShowMissionText(hud, "WAVE 2");
  int frames = 0, closingFrom = 0;
  while (Hud(v::wave_timer) < 300 && frames < 1000) {
    DrawGuiFrame();
    ++frames;
    if (closingFrom == 0 && Hud(v::wave_timer) >= 200) closingFrom = frames;
    if (frames == 100) {
      EXPECT_GT(Hud(v::wave_backw), 0.99) << "open";
      EXPECT_LT(Hud(v::wave_off), 0.01) << "the colour copies have met";
    }
  }
  EXPECT_EQ(frames, 300);
  EXPECT_EQ(closingFrom, 200);
  EXPECT_LT(Hud(v::wave_alpha_global), 0.01);
  DrawGuiFrame();
  EXPECT_EQ(Hud(v::wave_timer), 300) << "idle once over";

  Instance{player}[v::outro] = 1;
  ShowMissionText(hud, "");
  frames = closingFrom = 0;
  while (Hud(v::wave_timer) < 300 && frames < 1000) {
    DrawGuiFrame();
    ++frames;
    if (closingFrom == 0 && Hud(v::wave_timer) >= 200) closingFrom = frames;
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(closingFrom, 67);
}

TEST_F(GameplayHudDrawTest, TheStartFlashFadesOverThirteenFramesOnlyWhileTheBordersAreOn) {
  Instance self(hud);
  self[v::draw_border] = 0;
  DrawGuiFrame();
  EXPECT_EQ(Hud(v::flash_power), 1) << "paused with the borders off";
  self[v::draw_border] = 1;
  for (int frame = 1; frame <= 12; ++frame) DrawGuiFrame();
  EXPECT_NEAR(Hud(v::flash_power), 0.04, 1e-9);
  DrawGuiFrame();
  EXPECT_EQ(Hud(v::flash_power), 0);
}

TEST_F(GameplayHudDrawTest, APauseKeepsBothSurfacesAndTheWinKeepsTheMainSurface) {
  for (int n = 0; n < 10; ++n) world.AddInstance(208);
  for (int frame = 0; frame < 40; ++frame) DrawFrame();
  ASSERT_EQ(MainAlphaAt(482, 36), 255u);
  const double seconds = Hud(v::domi_timer_s), parts = Hud(v::domi_timer_ms);
  Instance system(world.AddInstance(47));
  system[v::paused] = 1;
  for (int frame = 0; frame < 40; ++frame) DrawFrame();
  EXPECT_EQ(MainAlphaAt(482, 36), 255u) << "paused: nothing cleared";
  EXPECT_EQ(Hud(v::domi_timer_s), seconds) << "nor counted";
  EXPECT_EQ(Hud(v::domi_timer_ms), parts);
  system[v::paused] = 0;
  global[v::won] = 1;
  for (int frame = 0; frame < 40; ++frame) DrawFrame();
  EXPECT_EQ(MainAlphaAt(482, 36), 255u) << "won: the last frame stays";
  EXPECT_EQ(Hud(v::domi_timer_ms), parts);
}

}  // namespace
