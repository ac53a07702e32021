// The showcase mission (wave script, restart checkpoint, guided flight, the
// boss warning and its popup, the serpent's arrival and death) and the
// attract loop (its endless demonstration, the blinking prompt and the way
// out by the active device).
#include "runtime/Code/BuiltinFunctions.h"
#include "tests/unit/MissionControlTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"

#define EVENT(object, event) void tsl_Object_##object##_##event(CInstance* self, CInstance* other);
EVENT(ob_roomcontrol_e3_mission, Step_0)
EVENT(ob_roomcontrol_e3_mission, Alarm_1)
EVENT(ob_roomcontrol_e3_mission, Draw_64)
EVENT(ob_roomcontrol_e3_attract, Step_0)
EVENT(ob_roomcontrol_e3_attract, Other_5)
EVENT(ob_roomcontrol_e3_attract, Draw_64)
#undef EVENT

using namespace game;
using namespace missiontest;
using game_rules_test::Text;

namespace {

bool keyHeld = false;
bool buttonHeld = false;
void FakeKeyboardCheck(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(keyHeld && ValueToInt32(args[0]) == vk_anykey ? 1 : 0);
}
void FakeButtonCheck(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(buttonHeld ? 1 : 0);
}

// One pixel per sprite, but for the hazard strip segments the popup tiles
// across the window by their width.
std::vector<datawriter::SpriteDescription> PopupSprites() {
  std::vector<datawriter::SpriteDescription> sprites(700);
  for (size_t n = 0; n < sprites.size(); ++n) {
    sprites[n].name = "spr_" + std::to_string(n);
    const bool strip = n == 665 || n == 666;
    sprites[n].frames = {FilledImage(strip ? 64 : 1, strip ? 8 : 1, 0xff0000ff, 0, 0, 0, 0)};
  }
  return sprites;
}

class GameShowcaseMissionTest : public MissionRoomFixture {
 protected:
  static void SetUpTestSuite() {
    MissionRoomFixture::SetUpTestSuite();
    ReplaceBuiltinHandler("keyboard_check", FakeKeyboardCheck);
    PointLinkAt(FN_gamepad_button_check, "mission_test_gamepad_button_check", FakeButtonCheck, 2);
  }
  void SetUp() override {
    MissionRoomFixture::SetUp();
    keyHeld = buttonHeld = false;
    global[v::controller] = "keyboard";
    global[v::gamepadID] = 0;
    global[v::sys_showmode] = 1;
  }
  void DropInstancesOf(Object object) {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i->objectIndex == object.number) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }
  Value TipList(CInstance* gui, Slot list) { return Instance{gui}[list]; }
  std::vector<double> TipTexts(CInstance* gui) {
    std::vector<double> texts;
    const Value list = TipList(gui, v::tip_text);
    for (int i = 0; i < ds_list_size(list).Int(); ++i) texts.push_back(ds_list_find_value(list, i).Real());
    return texts;
  }
  // The HUD removes the tips marked for removal, as its own drawing does.
  void HudRemovesMarkedTips(CInstance* gui) {
    Instance g(gui);
    for (int i = ds_list_size(g[v::tip_x]).Int() - 1; i >= 0; --i) {
      if (ds_list_find_value(g[v::tip_remove], i) == 1) {
        for (Slot list :
             {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
          ds_list_delete(g[list], i);
        }
      }
    }
  }
};

// ---------------------------------------------------------------------------
// Showcase set-up

TEST_F(GameShowcaseMissionTest, AFreshStartHoldsTheWavesForTheGuidedFlight) {
  global[v::showmode_wave] = 3;
  global[v::showmode_progress] = 30;
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  Instance m(control);
  CInstance* spawner = Only(ob_enemy_spawner);
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(m[v::in].Int(), Instance{spawner}.Number());
  EXPECT_EQ(Instance{spawner}[v::no_spawns].Real(), 1);
  EXPECT_EQ(m[v::intro_stage].Real(), 0);
  EXPECT_EQ(m[v::intro_timer].Real(), 180);
  EXPECT_EQ(m[v::started_tips].Real(), 0);
  EXPECT_EQ(global[v::objective_goal].Real(), 45) << "44 wave enemies and the serpent";
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  EXPECT_EQ(Text(global[v::objective]), "destroy");
  EXPECT_EQ(global[v::bgm_level].Real(), 2) << "wave 0's music";
  EXPECT_EQ(global[v::showmode_wave].Real(), 0);
  EXPECT_EQ(global[v::showmode_progress].Real(), 0);
  EXPECT_EQ(Count(ob_cloudcontrol), 1);
  EXPECT_EQ(Count(ob_objective), 1);
  // The wave script: amounts hold the last column, the last wave has no call.
  EXPECT_EQ(global[v::spawn_type].Real(), 1);
  EXPECT_EQ(global[v::swave_wavecount].Real(), 3);
  const double amounts[] = {9, 8, 13, 10}, timeMin[] = {80, 40, 30, 20}, timeMax[] = {120, 70, 60, 40},
               music[] = {2, 3, 3, 4};
  for (int w = 0; w < 4; ++w) {
    EXPECT_EQ(global[v::swave_amount][w].Real(), amounts[w]) << w;
    EXPECT_EQ(global[v::swave_time_min][w].Real(), timeMin[w]) << w;
    EXPECT_EQ(global[v::swave_time_max][w].Real(), timeMax[w]) << w;
    EXPECT_EQ(global[v::swave_music][w].Real(), music[w]) << w;
    EXPECT_EQ(global[v::swave_threshold][w].Real(), 0) << w;
    EXPECT_EQ(global[v::swave_wait][w].Real(), 5) << w;
  }
  EXPECT_EQ(Text(global[v::swave_dialogue][2]), "Dialogue/Ingame/showcase_in_mission_3.csv");
  EXPECT_EQ(global[v::swave_dialogue][3].Real(), -1);
  EXPECT_EQ(global[v::swave_type][3][6].Int(), ob_swarm_controller.Number());
  EXPECT_EQ(global[v::swave_type][2][13].Int(), ob_enemy4.Number());
  EXPECT_EQ(global[v::swave_type][1][8].Int(), ob_enemy1.Number());
  EXPECT_EQ(m[v::nm_boss_warningframeback].Real(), 90000);
  EXPECT_EQ(m[v::nm_boss_flash].Real(), 0.9);
}

TEST_F(GameShowcaseMissionTest, ARestartResumesAtTheRecordedWaveAndProgress) {
  Retry();
  global[v::showmode_wave] = 2;
  global[v::showmode_progress] = 19;
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  Instance m(control);
  CInstance* spawner = Only(ob_enemy_spawner);
  EXPECT_EQ(Instance{spawner}[v::no_spawns].Real(), 0);
  EXPECT_EQ(Instance{spawner}[v::cur_w].Real(), 2);
  EXPECT_EQ(global[v::objective_progress].Real(), 19);
  EXPECT_EQ(global[v::bgm_level].Real(), 3);
  EXPECT_EQ(m[v::intro_stage].Real(), 5);
  EXPECT_EQ(m[v::started_tips].Real(), 1);
  // The first delay still comes from wave 0.
  EXPECT_GE(Instance{spawner}[v::wave_timer].Real(), 80);
  EXPECT_LE(Instance{spawner}[v::wave_timer].Real(), 120);
}

// ---------------------------------------------------------------------------
// Showcase run

TEST_F(GameShowcaseMissionTest, TheGuidedFlightLeadsThroughThreeWaypointsToTheWaves) {
  CInstance* jet = Player(1000, 1000);
  CInstance* gui = Hud();
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  Instance m(control);
  CInstance* spawner = Only(ob_enemy_spawner);
  const auto step = [&] {
    tsl_Object_ob_roomcontrol_e3_mission_Step_0(control, control);
    HudRemovesMarkedTips(gui);
  };

  // Stage 0 counts only while aim and thrust are both done.
  step();
  EXPECT_EQ(TipTexts(gui), (std::vector<double>{3, 4}));
  ds_list_set(TipList(gui, v::tip_goal_progress), 0, 1);
  for (int n = 0; n < 20; ++n) step();
  EXPECT_EQ(m[v::intro_timer].Real(), 180);
  ds_list_set(TipList(gui, v::tip_goal_progress), 1, 1);
  for (int n = 0; n < 180; ++n) step();
  EXPECT_EQ(m[v::intro_stage].Real(), 0);
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 1) << "the 181st counting step";
  EXPECT_EQ(m[v::intro_timer].Real(), 59) << "stage 1 counted in the same step";

  // Stage 1: a tip and a waypoint 1500 ahead (behind near the right end).
  Instance{jet}[v::x] = 6000;  // 7500 lies beyond 0.8 x 8000
  for (int n = 0; n < 58; ++n) step();
  EXPECT_EQ(Only(ob_waypoint), nullptr);
  step();
  CInstance* waypoint = Only(ob_waypoint);
  ASSERT_NE(waypoint, nullptr);
  EXPECT_EQ(Instance{waypoint}[v::x].Real(), 4500);
  EXPECT_EQ(Instance{waypoint}[v::y].Real(), 1500);
  EXPECT_EQ(Instance{waypoint}[v::hack_radius].Real(), 250);
  EXPECT_NEAR(Instance{waypoint}[v::hack_time].Real(), 0.3, 1e-9);
  EXPECT_EQ(TipTexts(gui), std::vector<double>{5});
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 1) << "not reached yet";
  Instance{waypoint}[v::destroy] = 1;
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 2);
  DestroyInstance(waypoint, &room.activeInstances);

  // Stage 2: two tips and a waypoint 2000 away; reached, it waits for both tips.
  Instance{jet}[v::x] = 1000;
  for (int n = 0; n < 240; ++n) step();
  ASSERT_NE(Only(ob_waypoint), nullptr);
  EXPECT_EQ(Instance{Only(ob_waypoint)}[v::x].Real(), 3000);
  EXPECT_EQ(TipTexts(gui), (std::vector<double>{6, 7}));
  DropInstancesOf(ob_waypoint);  // gone counts as reached
  step();
  EXPECT_EQ(ds_list_find_value(TipList(gui, v::tip_goal_progress), 0).Real(), 1);
  EXPECT_EQ(m[v::intro_stage].Real(), 2) << "the boost tip is not done";
  ds_list_set(TipList(gui, v::tip_complete_t), 0, 3);
  ds_list_set(TipList(gui, v::tip_complete_t), 1, 3);
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 3);

  // Stage 3: the waypoint goes left unless that is in the left fifth.
  Instance{jet}[v::x] = 1200;
  for (int n = 0; n < 120; ++n) step();
  ASSERT_NE(Only(ob_waypoint), nullptr);
  EXPECT_EQ(Instance{Only(ob_waypoint)}[v::x].Real(), 2700);
  EXPECT_EQ(TipTexts(gui), (std::vector<double>{8, 9}));
  EXPECT_EQ(Instance{spawner}[v::no_spawns].Real(), 1);
  DropInstancesOf(ob_waypoint);
  ds_list_set(TipList(gui, v::tip_complete_t), 0, 3);
  ds_list_set(TipList(gui, v::tip_complete_t), 1, 3);
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 4);
  EXPECT_EQ(Instance{spawner}[v::no_spawns].Real(), 0) << "the waves are released";

  // Stage 4: weapon tips and the music; each leaves once shown done.
  for (int n = 0; n < 120; ++n) step();
  EXPECT_EQ(TipTexts(gui), (std::vector<double>{10, 1, 2}));
  EXPECT_EQ(global[v::bgm_level].Real(), 3);
  ds_list_set(TipList(gui, v::tip_complete_t), 1, 3);
  step();
  EXPECT_EQ(TipTexts(gui), (std::vector<double>{10, 2}));
  ds_list_set(TipList(gui, v::tip_complete_t), 0, 3);
  ds_list_set(TipList(gui, v::tip_complete_t), 1, 3);
  step();
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 5) << "every tip gone";
}

TEST_F(GameShowcaseMissionTest, TipsGoAtOnceWhenTheFightMovesOnOrARadioCallPlays) {
  Player(1000, 1000);
  CInstance* gui = Hud();
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  tsl_Object_ob_roomcontrol_e3_mission_Step_0(control, control);
  EXPECT_EQ(ds_list_find_value(TipList(gui, v::tip_remove), 0).Real(), 0);
  Instance{Only(ob_enemy_spawner)}[v::cur_w] = 1;
  tsl_Object_ob_roomcontrol_e3_mission_Step_0(control, control);
  EXPECT_EQ(ds_list_find_value(TipList(gui, v::tip_remove), 0).Real(), 1);
  EXPECT_EQ(ds_list_find_value(TipList(gui, v::tip_complete_t), 1).Real(), 4) << "without the completion display";

  // The same while a radio call plays, whatever the wave.
  Instance{Only(ob_enemy_spawner)}[v::cur_w] = 0;
  for (Slot list : {v::tip_complete_t, v::tip_remove}) ds_list_set(TipList(gui, list), 0, 0);
  sc_run_ingame_dialogue("Dialogue/Ingame/showcase_in_mission_1.csv", 1, -1);
  ASSERT_EQ(Count(ob_inmission_dialogue), 1);
  tsl_Object_ob_roomcontrol_e3_mission_Step_0(control, control);
  EXPECT_EQ(ds_list_find_value(TipList(gui, v::tip_remove), 0).Real(), 1);
}

TEST_F(GameShowcaseMissionTest, TheLastWaveEnemyWarnsOfTheSerpentWhichArrivesWithTwoThirdsOfItsHealth) {
  Player(1000, 1000);
  CInstance* gui = Hud();
  Retry();
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  Instance m(control);
  const auto step = [&] { tsl_Object_ob_roomcontrol_e3_mission_Step_0(control, control); };
  step();
  EXPECT_EQ(Instance{gui}[v::stagger_boss_healthbar].Real(), 1) << "held back until the boss is there";
  global[v::objective_progress] = 43;
  step();
  EXPECT_EQ(m[v::boss_warning].Real(), 0);
  global[v::objective_progress] = 44;
  step();
  EXPECT_EQ(m[v::boss_warning].Real(), 1);
  EXPECT_EQ(m[v::alarm][1].Real(), 360);
  EXPECT_EQ(m[v::new_mission_popup].Real(), 1);
  m[v::alarm][1] = 100;
  step();
  EXPECT_EQ(m[v::alarm][1].Real(), 100) << "once";

  tsl_Object_ob_roomcontrol_e3_mission_Alarm_1(control, control);
  CInstance* serpent = Only(ob_serpent);
  ASSERT_NE(serpent, nullptr);
  EXPECT_EQ(Instance{serpent}[v::x].Real(), 6000);
  EXPECT_EQ(Instance{serpent}[v::y].Real(), 2150);
  EXPECT_EQ(m[v::in].Int(), Instance{serpent}.Number());
  EXPECT_EQ(Text(global[v::objective]), "boss");
  EXPECT_EQ(global[v::boss_hp_max].Real(), 3000);
  EXPECT_EQ(global[v::boss_hp].Real(), 3000);
  EXPECT_EQ(global[v::boss_hp_prev].Real(), 3000);
  EXPECT_EQ(Instance{serpent}[v::hp].Real(), 3000);
  EXPECT_EQ(Instance{serpent}[v::use_max_hp].Real(), 4500) << "its own reference stays";
  EXPECT_EQ(Instance{gui}[v::stagger_boss_healthbar].Real(), 0);
  step();
  EXPECT_EQ(Instance{gui}[v::stagger_boss_healthbar].Real(), 0);

  global[v::showmode_wave] = 4;
  global[v::showmode_progress] = 44;
  step();
  EXPECT_EQ(global[v::objective_progress].Real(), 44);
  Instance{serpent}[v::dead] = 1;
  step();
  EXPECT_EQ(global[v::objective_progress].Real(), 999);
  EXPECT_EQ(global[v::showmode_wave].Real(), 0);
  EXPECT_EQ(global[v::showmode_progress].Real(), 0);
}

// ---------------------------------------------------------------------------
// Drawn overlays

class GameShowcaseDrawTest : public GameShowcaseMissionTest {
 protected:
  void SetUp() override {
    GameShowcaseMissionTest::SetUp();
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    LoadWrittenSprites(image_, PopupSprites());
    for (Slot zero : {v::typewriter_page, v::typewriter_angle, v::typewriter_sepoff, v::typewriter_normaltext}) {
      global[zero] = 0;
    }
    global[v::typewriter_size] = 1;
    global[v::cfont_giant] = -1;
  }
  void TearDown() override {
    GameShowcaseMissionTest::TearDown();
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    device_.Close();
  }
  RuntimeDevice device_;
  std::vector<uint8_t> image_;
};

TEST_F(GameShowcaseDrawTest, TheBossWarningPopupPlaysOnceIn366Frames) {
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  Instance m(control);
  const auto draw = [&] { tsl_Object_ob_roomcontrol_e3_mission_Draw_64(control, control); };
  draw();
  EXPECT_EQ(m[v::nm_reg_timer].Real(), 0) << "nothing plays until raised";
  EXPECT_EQ(m[v::gui_corner].Real(), 638);
  global[v::rumbleHeartbeatT] = 99999;
  m[v::new_mission_popup] = 1;
  std::vector<int> rumbleFrames;
  int firstTitleAlphaBelowOne = 0, lastFlashFrame = 0, endFrame = 0;
  for (int frame = 1; frame <= 400 && endFrame == 0; ++frame) {
    const double flashBefore = m[v::nm_boss_flash].Real();
    draw();
    if (global[v::rumbleHeartbeatT] == 0) {
      rumbleFrames.push_back(frame);
      global[v::rumbleHeartbeatT] = 99999;
    }
    if (m[v::nm_boss_flash].Real() < flashBefore) lastFlashFrame = frame;
    if (firstTitleAlphaBelowOne == 0 && m[v::nm_boss_warningalpha].Real() < 1) firstTitleAlphaBelowOne = frame;
    if (frame == 70) {
      EXPECT_NEAR(m[v::nm_boss_flash].Real(), 0.82, 1e-9) << "the flash starts in frame 70";
    }
    if (frame == 123) {
      EXPECT_GT(m[v::nm_boss_warning_textframe].Real(), 18.5);
    }
    if (m[v::new_mission_popup] == 0) endFrame = frame;
  }
  EXPECT_EQ(rumbleFrames, std::vector<int>{71});
  EXPECT_EQ(lastFlashFrame, 81) << "twelve flash frames";
  EXPECT_EQ(firstTitleAlphaBelowOne, 137);
  EXPECT_EQ(endFrame, 366);
  EXPECT_GT(m[v::nm_reg_vertshift].Real(), 700) << "slid down out of view";
  EXPECT_NEAR(m[v::nm_reg_expand].Real(), 540, 1) << "the box widened toward the window's height";

  // Raised again, the popup is over in the first frame that draws it.
  m[v::new_mission_popup] = 1;
  draw();
  EXPECT_EQ(m[v::new_mission_popup].Real(), 0);
}

TEST_F(GameShowcaseDrawTest, The720pLayoutTakesTheLargerSpritesAndMargins) {
  global[v::gui_720p] = 1;
  CInstance* control = Make(ob_roomcontrol_e3_mission, 0, 0);
  tsl_Object_ob_roomcontrol_e3_mission_Draw_64(control, control);
  Instance m(control);
  const struct {
    Slot field;
    double value;
  } layout[] = {{v::gui_corner, 639},        {v::corner_add, 3},   {v::mis_warning, 664}, {v::warning_off, 12},
                {v::gui_warningline, 666},   {v::gui_warning, 668}, {v::gui_warning_white, 670},
                {v::warning_y, 42},          {v::txt_off, 26}};
  for (const auto& l : layout) EXPECT_EQ(m[l.field].Real(), l.value);
}

// ---------------------------------------------------------------------------
// Attract loop

TEST_F(GameShowcaseMissionTest, TheAttractLoopRunsAnEndlessDemonstrationWithoutTheHud) {
  Make(ob_roomcontrol_e3_attract, 0, 0);
  EXPECT_EQ(global[v::sys_debug_disablehud].Real(), 2);
  EXPECT_EQ(Text(global[v::objective]), "destroy");
  EXPECT_EQ(global[v::objective_goal].Real(), 9999999999.0);
  EXPECT_EQ(Count(ob_enemy_spawner), 1);
  EXPECT_EQ(global[v::spawn_type].Real(), 0);
  const Object types[] = {ob_enemy0, ob_enemy6, ob_enemy1, ob_enemy5, ob_enemy4};
  const double chances[] = {3, 3, 1, 1, 1};
  EXPECT_EQ(global[v::enemy_type_num].Real(), 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(global[v::enemy_type][row].Int(), types[row].Number()) << row;
    EXPECT_EQ(global[v::enemy_chance][row].Real(), chances[row]) << row;
  }
  EXPECT_EQ(global[v::enemy_max_num].Real(), 16);
  EXPECT_EQ(global[v::spawn_max].Real(), 99999999);
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 15);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 60);
  EXPECT_EQ(Instance{Only(ob_enemy_spawner)}[v::spawn_num_left].Real(), 99999999);
}

TEST_F(GameShowcaseMissionTest, OnlyTheActiveDeviceLeavesTheAttractLoop) {
  struct Case {
    const char* controller;
    bool key, button, leaves;
  } cases[] = {
      {"keyboard", true, false, true},  {"keyboard", false, true, false}, {"gamepad", true, false, false},
      {"gamepad", false, true, true},   {"gamepad", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + (c.key ? " key" : "") + (c.button ? " button" : ""));
    CInstance* control = Make(ob_roomcontrol_e3_attract, 0, 0);
    global[v::controller] = c.controller;
    global[v::bgm_sg] = 12;
    keyHeld = c.key;
    buttonHeld = c.button;
    recording = Recording{};
    tsl_Object_ob_roomcontrol_e3_attract_Step_0(control, control);
    EXPECT_EQ(Instance{control}[v::any_button_gamepad_pressed].Real(), c.button ? 1 : 0);
    if (c.leaves) {
      EXPECT_EQ(global[v::sys_debug_disablehud].Real(), 0);
      ASSERT_EQ(recording.Named("room_goto").size(), 1u);
      EXPECT_EQ(recording.Named("room_goto")[0].args[0], 9);
      ASSERT_EQ(recording.Named("audio_pause_sync_group").size(), 1u);
      EXPECT_EQ(recording.Named("audio_pause_sync_group")[0].args[0], 12) << "paused, not stopped";
    } else {
      EXPECT_EQ(global[v::sys_debug_disablehud].Real(), 2);
      EXPECT_TRUE(recording.Named("room_goto").empty());
    }
    DestroyInstance(control, &room.activeInstances);
  }
  // However the room ends, the HUD comes back and the music pauses.
  CInstance* control = Make(ob_roomcontrol_e3_attract, 0, 0);
  recording = Recording{};
  tsl_Object_ob_roomcontrol_e3_attract_Other_5(control, control);
  EXPECT_EQ(global[v::sys_debug_disablehud].Real(), 0);
  EXPECT_EQ(recording.Named("audio_pause_sync_group").size(), 1u);
}

TEST_F(GameShowcaseDrawTest, ThePromptFadesOutOnceThenBlinksEvery35Frames) {
  CInstance* jet = Player(1000, 1000, false);
  CInstance* control = Make(ob_roomcontrol_e3_attract, 0, 0);
  Instance m(control);
  const auto draw = [&] { tsl_Object_ob_roomcontrol_e3_attract_Draw_64(control, control); };
  draw();
  EXPECT_EQ(m[v::alpha_draw].Real(), 1) << "nothing before the jet has started";
  Instance{jet}[v::started] = 1;
  for (int n = 0; n < 24; ++n) draw();
  EXPECT_NEAR(m[v::alpha_draw].Real(), 0.04, 1e-9);
  draw();
  EXPECT_EQ(m[v::alpha_draw].Real(), 1.4) << "faded out in 25 frames";
  for (int n = 0; n < 34; ++n) draw();
  EXPECT_NEAR(m[v::alpha_draw].Real(), 0.04, 1e-9);
  draw();
  EXPECT_EQ(m[v::alpha_draw].Real(), 1.4) << "then cycles of 35";
}

}  // namespace
