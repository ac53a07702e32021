// The controller's start-up and services driven headless: its creation
// against a save area in a temporary folder, the display set-up on displays
// of several sizes, the start-up room's alarm, menu input's repeat timing
// and the text object's language build. Built-ins that need a window or a
// game data file are pointed at recording fakes through the link table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/lang/Game.h"
#include "game/objects/lang/Catalogue.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

std::string Text(const Value& value) {
  char* text = ValueToAllocatedText(value.Raw());
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}
double Real(const Value& value) { return value.Real(); }

// What the fakes saw and what they answer.
struct FakeWorld {
  int displayWidth = 1920, displayHeight = 1080;
  double stickVertical = 0;
  std::vector<int> roomsVisited;
  std::map<std::string, int> calls;
} fake;

void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}
void FakeDisplayWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(fake.displayWidth);
}
void FakeDisplayHeight(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(fake.displayHeight);
}
void FakeRoomGoto(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  fake.roomsVisited.push_back(KVGI32(args, 0));
}
void FakeAxis(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(KVGI32(args, 1) == gp_axislv ? fake.stickVertical : 0.0);
}
void FakeCount(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { fake.calls["music paused"]++; }
// Pads 0 to 2 are connected; those in `padsPressing` hold face button 1,
// those in `padsHoldingChord` both triggers and Start, and the buttons in
// `buttonsHeld` are held on every pad.
std::vector<int> padsPressing, padsHoldingChord, buttonsHeld;
bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
void FakeNoButton(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int pad = KVGI32(args, 0), button = KVGI32(args, 1);
  const bool chord = Holds(padsHoldingChord, pad) && Holds({gp_shoulderlb, gp_shoulderrb, gp_start}, button);
  result = MakeRealValue((Holds(padsPressing, pad) && button == gp_face1) || chord || Holds(buttonsHeld, button));
}
// Buttons that went down in this step, on every pad.
std::vector<int> buttonsPressed;
void FakeButtonPressed(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(Holds(buttonsPressed, KVGI32(args, 1)) ? 1 : 0);
}
struct VibrateCall {
  int pad, motor;
  double lowAmplitude, lowFrequency, highAmplitude, highFrequency;
};
std::vector<VibrateCall> vibrateCalls;
// What the key cap drawing drew: its vertices and where the label went.
std::vector<std::pair<double, double>> vertices;
std::pair<double, double> labelAt;
void FakeVertex(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  vertices.emplace_back(ValueToReal(args[0]), ValueToReal(args[1]));
}
void FakeText(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  labelAt = {ValueToReal(args[0]), ValueToReal(args[1])};
}
void FakeVibrateHd(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  vibrateCalls.push_back({KVGI32(args, 0), KVGI32(args, 1), ValueToReal(args[2]), ValueToReal(args[3]),
                          ValueToReal(args[4]), ValueToReal(args[5])});
  result = MakeRealValue(-1);
}
void FakePadCount(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(3); }
void FakeZero(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(0); }
void FakeNoSurface(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(-1); }

class SystemControllerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessMode = true;
    InitBuiltinVariables();
    InitTSLFunctions();
    if (GlobalScope == nullptr) CreateGlobalObject(GAME_VARIABLE_COUNT);
    for (VariableSlotEntry* entry = GameVariableLinks; entry->name != nullptr; ++entry) {
      if (entry->id == -1) entry->id = FindBuiltinVariable(entry->name);
    }
    for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
      FindFunctionIndex(entry->name, &entry->index);
    }
    GameStackTraceHead = &StackTraceHead;
    // No window, no game data: these touch neither.
    for (GameFunctionLink link :
         {FN_window_set_fullscreen, FN_window_set_size, FN_window_center, FN_window_set_cursor, FN_display_reset,
          FN_display_set_gui_size, FN_surface_resize, FN_shader_get_sampler_index, FN_audio_group_load,
          FN_font_add_sprite_ext, FN_font_replace_sprite_ext, FN_texture_prefetch, FN_instance_create_depth,
          FN_show_debug_overlay, FN_gog_init, FN_display_set_timing_method, FN_audio_play_sound}) {
      PointLinkAt(link, "test_nothing", FakeNothing, -1);
    }
    PointLinkAt(FN_surface_create, "test_no_surface", FakeNoSurface, 2);
    PointLinkAt(FN_draw_vertex, "test_vertex", FakeVertex, 2);
    PointLinkAt(FN_draw_text_transformed, "test_text", FakeText, 6);
    for (GameFunctionLink link : {FN_draw_primitive_begin, FN_draw_primitive_end, FN_draw_set_colour,
                                  FN_gpu_set_texfilter}) {
      PointLinkAt(link, "test_nothing", FakeNothing, -1);
    }
    PointLinkAt(FN_display_get_width, "test_display_width", FakeDisplayWidth, 0);
    PointLinkAt(FN_display_get_height, "test_display_height", FakeDisplayHeight, 0);
    PointLinkAt(FN_room_goto, "test_room_goto", FakeRoomGoto, 1);
    PointLinkAt(FN_gamepad_axis_value, "test_axis", FakeAxis, 2);
    PointLinkAt(FN_gamepad_button_check, "test_no_button", FakeNoButton, 2);
    PointLinkAt(FN_gamepad_get_device_count, "test_pad_count", FakePadCount, 0);
    PointLinkAt(FN_gamepad_button_check_pressed, "test_button_pressed", FakeButtonPressed, 2);
    PointLinkAt(FN_switch_controller_vibrate_hd, "test_vibrate_hd", FakeVibrateHd, 6);
    PointLinkAt(FN_gamepad_set_vibration, "test_nothing", FakeNothing, -1);
    PointLinkAt(FN_audio_pause_sync_group, "test_pause_sync_group", FakeCount, 1);
    // No room is running: the views and their cameras read as zero.
    for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
      const std::string_view name = entry->name;
      if (name.starts_with("view_get_") || name.starts_with("camera_get_view_")) {
        PointLinkAt(GameFunctionLink(entry - GameFunctionLinks), "test_zero", FakeZero, -1);
      }
    }
  }

  void SetUp() override {
    fake = FakeWorld{};
    padsPressing.clear();
    padsHoldingChord.clear();
    buttonsHeld.clear();
    buttonsPressed.clear();
    vibrateCalls.clear();
    saveArea_ = std::filesystem::temp_directory_path() / ("system-controller-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveArea_);
    std::filesystem::create_directories(saveArea_);
    SetSaveAreaFolder((saveArea_.string() + "/").c_str());
    system_ = world.AddInstance(world.AddObject(47, "ob_system")->index);
    world.AddObject(76, "lang");
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    std::filesystem::remove_all(saveArea_);
  }

  void Create() { tsl_Object_ob_system_Create_0(system_, system_); }
  std::string Config() const {
    std::ifstream file(saveArea_ / "config.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void WriteConfig(const std::string& text) const { std::ofstream(saveArea_ / "config.ini") << text; }

  TargetWorld world;
  CInstance* system_ = nullptr;
  std::filesystem::path saveArea_;
};

TEST_F(SystemControllerTest, AnEmptySaveAreaGetsTheFirstRunSettingsBeforeTheyAreRead) {
  Create();
  const std::string config = Config();
  for (const char* expected : {"[firstrun]", "firstrun=\"0.000000\"", "text_speed=\"0.000000\"",
                               "key_minigun=\"38.000000\"", "key_weapon=\"39.000000\"", "weather_shader=\"-1.000000\"",
                               "hud_alpha=\"0.600000\"", "pad_roll=\"32771.000000\"", "effects=\"2.000000\""}) {
    EXPECT_NE(config.find(expected), std::string::npos) << expected << "\n" << config;
  }
  // Keys the first run leaves out read with their start-up defaults.
  for (const char* absent : {"[accessibility]", "rank_display", "pad_invert", "last_played_save"}) {
    EXPECT_EQ(config.find(absent), std::string::npos) << absent;
  }
  Instance self(system_);
  EXPECT_EQ(Real(global[v::sys_text_speed]), 0);
  EXPECT_EQ(Real(global[v::key_minigun]), 38);
  EXPECT_EQ(Real(global[v::use_weather_ini]), -1);
  EXPECT_EQ(Real(global[v::sys_rank_display]), 1);
  EXPECT_EQ(Real(global[v::acc_flashing]), 1);
  EXPECT_EQ(Real(global[v::last_played_save]), -1);
  EXPECT_EQ(Text(global[v::saveslot_selected]), "saveslot1.ini");
  EXPECT_EQ(Real(global[v::flashing_dull_col]), 229 + 229 * 256 + 229 * 65536);
  EXPECT_EQ(Real(global[v::gamepad_select]), gp_face1);
  EXPECT_EQ(Real(global[v::sys_effects]), 2);
  EXPECT_EQ(Real(global[v::debug_ini_opens]), 3) << "config.ini, the hit counter's file and the arcade's general_save.ini";
  EXPECT_EQ(Real(global[v::c_hud_color]), 0xFFFFFF);
  EXPECT_EQ(Real(global[v::dfx_time][2]), 480);
  EXPECT_EQ(Text(global[v::sys_caption]), "VANTREL");
  EXPECT_EQ(system_->alarms[6], 10);
}

struct EditedFileCase {
  const char* name;
  const char* file;
  Slot variable;
  double expected;
};

TEST_F(SystemControllerTest, AnEditedFileReadsWithTheStartUpDefaultsAndBoundedValues) {
  const std::string firstRun = "[firstrun]\nfirstrun=\"0.000000\"\n";
  const EditedFileCase cases[] = {
      {"missing text speed is 1, not the first run's 0", "", v::sys_text_speed, 1},
      {"missing minigun key is 39, not the first run's 38", "", v::key_minigun, 39},
      {"a value that is no number reads as 0", "[game]\ncamera_shake=\"fast\"\n", v::sys_camera_shake, 0},
      {"a present weather key is kept", "[custom]\nweather_shader=\"0.000000\"\n", v::use_weather_ini, 0},
      {"a language past the table is the last language", "[game]\nlanguage=\"7.000000\"\n", v::sys_language, 5},
      {"a red part of 300 stays in the red byte", "[custom]\nhud_red=\"300\"\nhud_green=\"0\"\nhud_blue=\"0\"\n",
       v::c_hud_color, 255},
      {"a negative blue part is 0", "[custom]\nhud_red=\"0\"\nhud_green=\"0\"\nhud_blue=\"-5\"\n", v::c_hud_color, 0},
  };
  for (const EditedFileCase& c : cases) {
    WriteConfig(firstRun + c.file);
    Create();
    EXPECT_EQ(Real(global[c.variable]), c.expected) << c.name;
  }
  // The file keeps what the player wrote.
  WriteConfig(firstRun + "[custom]\nhud_red=\"300\"\n");
  Create();
  EXPECT_NE(Config().find("hud_red=\"300\""), std::string::npos) << Config();
}

TEST_F(SystemControllerTest, TheStartUpRoomIsLeftForTheTitleOrTheOpening) {
  Create();
  Instance self(system_);
  tsl_Object_ob_system_Alarm_6(system_, system_);
  self[v::debug_skip_intro] = 1;
  global[v::opening_return] = 0;
  tsl_Object_ob_system_Alarm_6(system_, system_);
  EXPECT_EQ(fake.roomsVisited, (std::vector<int>{13, 9}));
  EXPECT_EQ(Real(global[v::opening_return]), 1);
}

TEST_F(SystemControllerTest, ARestartedRoomCountsARetryAndKeepsTheMusic) {
  Create();
  Instance self(system_);
  // Another room resets the retries through stats_reset(1), which belongs
  // to the game rules; only the count of a restart is the controller's.
  const struct {
    int left, entered;
    double retries;
    int musicPauses;
    double finalBossScene;
  } moves[] = {
      {5, 5, 1, 0, 0},   // the mission restarted
      {5, 5, 2, 0, 0},   // and again
      {5, 6, 0, 1, 1},   // another room: the music pauses
      {17, 6, 0, 0, 1},  // the credits' music carries on
  };
  global[v::stat_retries] = 0;
  for (const auto& move : moves) {
    fake.calls.clear();
    global[v::show_finalboss_mid_scene] = 0;
    CurrentRoomIndex = move.left;
    tsl_Object_ob_system_Other_5(system_, system_);
    CurrentRoomIndex = move.entered;
    tsl_Object_ob_system_Other_4(system_, system_);
    const std::string name = std::to_string(move.left) + " -> " + std::to_string(move.entered);
    EXPECT_EQ(Real(global[v::stat_retries]), move.retries) << name;
    EXPECT_EQ(fake.calls["music paused"], move.musicPauses) << name;
    EXPECT_EQ(Real(global[v::show_finalboss_mid_scene]), move.finalBossScene) << name;
    EXPECT_EQ(Real(global[v::last_room]), move.left) << name;
  }
  CurrentRoomIndex = 0;
}

TEST_F(SystemControllerTest, TheWritersStoreSettingsAndTheResetsRestoreTheFirstRunControls) {
  Create();
  Instance self(system_);
  global[v::key_minigun] = 90;
  global[v::pad_roll] = gp_face4;
  global[v::sys_language] = 2;
  global[v::acc_flashing] = 0;
  tsl_Object_ob_system_Other_13(system_, system_);
  tsl_Object_ob_system_Other_12(system_, system_);
  tsl_Object_ob_system_Other_14(system_, system_);
  tsl_Object_ob_system_Other_18(system_, system_);
  std::string config = Config();
  for (const char* expected : {"key_minigun=\"90.000000\"", "pad_roll=\"32772.000000\"", "language=\"2.000000\"",
                               "flashing=\"0.000000\""}) {
    EXPECT_NE(config.find(expected), std::string::npos) << expected << "\n" << config;
  }
  tsl_Object_ob_system_Alarm_4(system_, system_);
  tsl_Object_ob_system_Alarm_5(system_, system_);
  tsl_Object_ob_system_Other_17(system_, system_);
  // The test's object has no event table, so user event 8, which event 7
  // raises, is run by hand.
  tsl_Object_ob_system_Other_18(system_, system_);
  EXPECT_EQ(Real(global[v::key_minigun]), 38);
  EXPECT_EQ(Real(global[v::pad_roll]), gp_face3);
  EXPECT_EQ(Real(global[v::acc_flashing]), 1);
  config = Config();
  for (const char* expected : {"key_minigun=\"38.000000\"", "key_toggle=\"0.000000\"", "pad_roll=\"32771.000000\"",
                               "pad_toggle=\"0.000000\"", "flashing=\"1.000000\""}) {
    EXPECT_NE(config.find(expected), std::string::npos) << expected << "\n" << config;
  }
  // The layout's movement keys.
  global[v::sys_key_type] = 1;
  tsl_Object_ob_system_Other_16(system_, system_);
  EXPECT_EQ(Real(global[v::key_thrust]), 'Z');
  EXPECT_EQ(Real(global[v::key_bankleft]), 'Q');
  EXPECT_EQ(Real(global[v::key_weapon]), 'E');
}

struct DisplayCase {
  int displayWidth, displayHeight;
  double fullscreen;
  int surfaceWidth, surfaceHeight;
  int guiWidth, guiHeight;
  int cursorSize;
  double dialogueSize;
  double ultrawideWidth;
};

TEST_F(SystemControllerTest, TheDisplaySetUpSizesSurfaceGuiCursorAndText) {
  const DisplayCase cases[] = {
      {1920, 1080, 1, 1920, 1080, 960, 540, 2, 0.25, 0},
      {1920, 1080, 0, 960, 540, 1280, 720, 0, 0.5, 0},
      {1920, 1080, -2, 1920, 1080, 960, 540, 2, 0.25, 0},
      {1920, 1080, -1, 1280, 720, 1280, 720, 1, 0.5, 0},
      {2560, 1440, 1, 2560, 1440, 1280, 720, 2, 0.5, 0},
      {3440, 1440, 1, 2560, 1440, 1280, 720, 2, 0.5, 3440},
      {1800, 1000, 1, 1800, 1000, 1280, 720, 2, 0.5, 0},  // exactly 1.8 : 1 is not ultrawide
  };
  Instance self(system_);
  for (const DisplayCase& c : cases) {
    fake.displayWidth = c.displayWidth;
    fake.displayHeight = c.displayHeight;
    global[v::sys_os] = 0;
    global[v::sys_fullscreen] = c.fullscreen;
    global[v::window_coff] = 960.0 / 540.0;
    tsl_Object_ob_system_Other_10(system_, system_);
    const std::string name = std::to_string(c.displayWidth) + "x" + std::to_string(c.displayHeight) + " mode " +
                             std::to_string(int(c.fullscreen));
    EXPECT_EQ(Real(global[v::display_width]), c.surfaceWidth) << name;
    EXPECT_EQ(Real(global[v::display_height]), c.surfaceHeight) << name;
    EXPECT_EQ(Real(global[v::gui_width]), c.guiWidth) << name;
    EXPECT_EQ(Real(global[v::gui_height]), c.guiHeight) << name;
    EXPECT_EQ(Real(global[v::gui_720p]), c.guiHeight == 720 ? 1 : 0) << name;
    EXPECT_EQ(Real(global[v::cursor_size]), c.cursorSize) << name;
    EXPECT_EQ(Real(global[v::dial_txt_size]), c.dialogueSize) << name;
    EXPECT_EQ(Real(global[v::dial_txt_size_alt2]), c.dialogueSize * 2) << name;
    EXPECT_EQ(Real(global[v::ultrawide_w]), c.ultrawideWidth) << name;
  }
}

TEST_F(SystemControllerTest, TheLargestWindowFollowsTheDisplay) {
  const struct {
    int width, height;
    double largest;
  } cases[] = {{2021, 1181, -2}, {2020, 1180, -1}, {1381, 821, -1}, {1380, 900, 0}};
  global[v::sys_os] = 0;
  global[v::sys_fullscreen] = 1;
  global[v::window_coff] = 960.0 / 540.0;
  for (const auto& c : cases) {
    fake.displayWidth = c.width;
    fake.displayHeight = c.height;
    tsl_Object_ob_system_Other_10(system_, system_);
    EXPECT_EQ(Real(global[v::sys_windowed_max]), c.largest) << c.width << "x" << c.height;
  }
}

// ---------------------------------------------------------------------------
// Menu input

class MenuInputTest : public SystemControllerTest {
 protected:
  void SetUp() override {
    SystemControllerTest::SetUp();
    IO_Init();
    IO_StartStep();
    global[v::gamepadID] = 0;  // as the controller's start-up leaves it
    padsPressing.clear();
  }

  // Runs `steps` updates and gives the steps (from 1) on which up fired.
  std::vector<int> UpSteps(int steps) {
    std::vector<int> fired;
    Frame frame("tsl_test", system_, system_);
    for (int step = 1; step <= steps; ++step) {
      IO_StartStep();
      update_menu_input();
      if (frame.self[v::input_up] == 1) fired.push_back(step);
    }
    return fired;
  }
  void Neutral() {
    IO_ClearAll();
    fake.stickVertical = 0;
    UpSteps(1);
  }
};

TEST_F(MenuInputTest, AHeldDirectionRepeatsFasterAndFaster) {
  Frame frame("tsl_test", system_, system_);
  create_menu_input();
  frame.self[v::pause_input_delay] = -1;
  Neutral();
  IO_OnKeyDown(vk_up, false);
  EXPECT_EQ(UpSteps(79), (std::vector<int>{1, 22, 39, 52, 61, 70, 79}));
  // Right after creation the interval is 0 until the axis is neutral once.
  create_menu_input();
  EXPECT_EQ(UpSteps(12), (std::vector<int>{1, 2, 11}));
  IO_ClearAll();
}

TEST_F(MenuInputTest, TheStickCountsOnlyBeyondTheDeadZoneAndAddsToTheKeys) {
  Frame frame("tsl_test", system_, system_);
  create_menu_input();
  frame.self[v::pause_input_delay] = -1;
  Neutral();
  fake.stickVertical = -0.75;  // pushed up exactly to the dead zone
  EXPECT_TRUE(UpSteps(5).empty());
  fake.stickVertical = -0.76;
  EXPECT_EQ(UpSteps(1), std::vector<int>{1});
  Neutral();
  IO_OnKeyDown(vk_up, false);
  fake.stickVertical = 0.5;  // up key with the stick halfway down
  EXPECT_TRUE(UpSteps(5).empty());
  IO_OnKeyDown('W', false);  // two up keys and the stick: 1.5
  EXPECT_EQ(UpSteps(1), std::vector<int>{1});
  Neutral();
}

TEST_F(MenuInputTest, TheBeginStepPicksTheDeviceInUse) {
  Frame frame("tsl_test", system_, system_);
  global[v::sys_os] = 0;
  global[v::sys_key_type] = 1;
  global[v::sys_key_banktype] = 0;
  global[v::controller] = "keyboard";
  global[v::gamepadID] = 0;
  padsPressing = {0, 2};
  tsl_Object_ob_system_Step_1(system_, system_);
  EXPECT_EQ(Text(global[v::controller]), "gamepad");
  EXPECT_EQ(Real(global[v::gamepadID]), 2) << "the highest pad with input";
  EXPECT_EQ(Text(global[v::key_up]), "Z");
  EXPECT_EQ(Text(global[v::key_navigation]), "A");

  padsPressing = {};
  IO_OnKeyDown('K', false);
  IO_StartStep();
  tsl_Object_ob_system_Step_1(system_, system_);
  EXPECT_EQ(Text(global[v::controller]), "keyboard");
  EXPECT_EQ(Real(global[v::gamepadID]), 2) << "the pad stays chosen for its next use";
  IO_ClearAll();
}

TEST_F(MenuInputTest, TheLatchHoldsUntilTheVerticalAxisIsNeutral) {
  Frame frame("tsl_test", system_, system_);
  create_menu_input();
  frame.self[v::pause_input_delay] = 60;
  IO_OnKeyDown(vk_up, false);
  EXPECT_TRUE(UpSteps(5).empty());
  EXPECT_EQ(Real(frame.self[v::pause_input_delay]), 60);
  IO_ClearAll();
  UpSteps(1);
  EXPECT_EQ(Real(frame.self[v::pause_input_delay]), -1);
  IO_OnKeyDown(vk_up, false);
  EXPECT_EQ(UpSteps(1), std::vector<int>{1});
  IO_ClearAll();
}

}  // namespace

// ---------------------------------------------------------------------------
// The text object

namespace {

class TextBuildTest : public SystemControllerTest {
 protected:
  void SetUp() override {
    SystemControllerTest::SetUp();
    texts_ = world.AddInstance(76);
  }
  void Build(double language) {
    global[v::sys_language] = language;
    tsl_Object_lang_Other_10(texts_, texts_);
  }
  std::string Read(Slot variable, int row, int column = -1) {
    Instance self(texts_);
    return column < 0 ? Text(Value(self[variable][row])) : Text(Value(self[variable][row][column]));
  }
  // Every text the catalogue writes, as the build left it.
  std::vector<std::string> AllTexts() {
    std::vector<std::string> all;
    Instance self(texts_);
    for (const texts::Topic& topic : texts::kCatalogue) {
      for (size_t i = 0; i < topic.count; ++i) {
        const texts::Text& entry = topic.entries[i];
        Value text = entry.row == texts::kWhole      ? Value(self[entry.variable])
                     : entry.column == texts::kWhole ? Value(self[entry.variable][entry.row])
                                                     : Value(self[entry.variable][entry.row][entry.column]);
        all.push_back(Text(text));
      }
    }
    return all;
  }
  CInstance* texts_ = nullptr;
};

TEST_F(TextBuildTest, ALanguageShowsItsOwnTextsOverTheEnglishOnes) {
  Instance self(texts_);
  const struct {
    double language;
    const char* settings;
    const char* replace;
    double fontText, fontHeader, replaceFirst, altWrapping;
  } cases[] = {
      {0, "SETTINGS", "REPLACE ", 0, 1, 1, 0},  {2, "EINSTELLUNGEN", " ERSETZEN", 0, 1, 0, 0},
      {4, "设置", "替换 ", 2, 3, 1, 1},         {5, "SETTINGS", "を入れ替え", 4, 5, 0, 1},
      {7, "SETTINGS", "REPLACE ", 0, 1, 1, 0},  {-1, "SETTINGS", "REPLACE ", 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    Build(c.language);
    EXPECT_EQ(Read(v::pause_title, 1), c.settings) << c.language;
    EXPECT_EQ(Text(Value(self[v::card_type_replace])), c.replace) << c.language;
    EXPECT_EQ(Real(global[v::font_text]), c.fontText) << c.language;
    EXPECT_EQ(Real(global[v::font_header]), c.fontHeader) << c.language;
    EXPECT_EQ(Real(self[v::module_replace_first]), c.replaceFirst) << c.language;
    EXPECT_EQ(Real(global[v::alt_wrapping]), c.altWrapping) << c.language;
    EXPECT_EQ(Read(v::language, 2), "Deutsch");
    EXPECT_EQ(Read(v::language, 5), "日本語");
  }
  // A single index and the pair (0, j) are one element.
  Build(0);
  EXPECT_EQ(Read(v::pause_button, 0, 3), "ABANDON MISSION");
}

TEST_F(TextBuildTest, RebuildingInAnotherLanguageLeavesNothingOfTheLast) {
  Build(2);
  const std::vector<std::string> german = AllTexts();
  Build(5);
  Build(2);
  EXPECT_EQ(AllTexts(), german);
  for (const std::string& text : german) {
    // No kana or kanji of the Japanese build survive.
    EXPECT_EQ(text.find("\xE3\x81"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE3\x82"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE3\x83"), std::string::npos) << text;
  }
  // English where German writes nothing of its own is English again.
  Build(0);
  const std::vector<std::string> english = AllTexts();
  size_t i = 0;
  for (const texts::Topic& topic : texts::kCatalogue) {
    for (size_t n = 0; n < topic.count; ++n, ++i) EXPECT_EQ(english[i], topic.entries[n].text[texts::kEnglish]);
  }
}

TEST_F(TextBuildTest, EveryTextHasItsEnglishBase) {
  for (const texts::Topic& topic : texts::kCatalogue) {
    for (size_t i = 0; i < topic.count; ++i) EXPECT_NE(topic.entries[i].text[texts::kEnglish], nullptr) << i;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The save slot file

namespace {

class SaveSlotTest : public SystemControllerTest {
 protected:
  void SetUp() override {
    SystemControllerTest::SetUp();
    global[v::dialogue_amount] = 50;
    global[v::sys_version] = "1.1.10";
    global[v::saveslot_selected] = "saveslot1.ini";
    global[v::debug_ini_opens] = 0;
    // Progress grants achievements: every store and the offline pool off, as
    // start-up leaves them on a machine without a store client.
    global[v::steam_achievements] = 0;
    global[v::gog_achievements] = 0;
    global[v::local_achievements] = 0;
  }
  // Opens the slot, runs the script and closes the file, as every caller does.
  template <typename Script>
  void WithSlot(Script script) {
    Frame frame("tsl_test", system_, system_);
    ini_open_custom("saveslot1.ini");
    script();
    ini_close();
  }
  std::string SlotFile() const {
    std::ifstream file(saveArea_ / "saveslot1.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(SaveSlotTest, ANewSlotLoadsAsTheStartOfTheCampaign) {
  global[v::current_mode_played] = 0;
  WithSlot([] { sc_ini_save_initialize(); });
  WithSlot([] { sc_ini_save_load(); });
  for (int n = 0; n < 60; ++n) {
    for (int column = 0; column < 2; ++column) {
      const double complete = n == 50 && column == 1 ? 2 : 0;
      ASSERT_EQ(Real(global[v::s_mission_complete][n][column]), complete) << n << "," << column;
      ASSERT_EQ(Real(global[v::s_mission_rank][n][column]), 7) << n << "," << column;
    }
  }
  EXPECT_EQ(Real(global[v::s_carrier_x][0]), 1088);
  EXPECT_EQ(Real(global[v::s_carrier_y][0]), 704);
  EXPECT_EQ(Real(global[v::s_carrier_angle][0]), 307);
  EXPECT_EQ(Real(global[v::s_carrier_airborne][0]), 0);
  for (int n = 0; n < 30; ++n) {
    const double state = n < 3 ? 3 : 0;
    EXPECT_EQ(Real(global[v::s_module_state][n][0]), state) << n;
    EXPECT_EQ(Real(global[v::s_module_state][n][1]), state) << n;
  }
  EXPECT_EQ(Real(global[v::s_weapon_avalable][0]), 3);
  EXPECT_EQ(Real(global[v::s_weapon_avalable][1]), 0);
  EXPECT_EQ(Real(global[v::module_item_count]), 30);
  EXPECT_EQ(Real(global[v::debug_ini_opens]), 2);
}

TEST_F(SaveSlotTest, ASaveWritesTheCurrentPlaythroughOnly) {
  global[v::current_mode_played] = 0;
  WithSlot([] { sc_ini_save_initialize(); });
  WithSlot([] { sc_ini_save_load(); });
  const std::string initialised = SlotFile();

  // The arcade mode leaves the file as it was.
  global[v::current_mode_played] = 2;
  WithSlot([] { sc_ini_save(); });
  EXPECT_EQ(SlotFile(), initialised);

  // Mission 4 completed lifts the carrier off; the second playthrough's
  // sections keep their values.
  global[v::current_mode_played] = 0;
  global[v::s_mission_complete][4][0] = 2;
  global[v::s_module_state][25][0] = 9;
  WithSlot([] { sc_ini_save(); });
  const std::string saved = SlotFile();
  EXPECT_EQ(Real(global[v::s_carrier_airborne][0]), 1);
  EXPECT_EQ(Real(global[v::module_item_count]), 20);
  EXPECT_NE(saved.find("mission4_complete=\"2.000000\""), std::string::npos);
  EXPECT_NE(saved.find("Save_version=\"1.1.10\""), std::string::npos) << saved;
  const size_t ngPlus = saved.find("[Missions_NG+]");
  ASSERT_NE(ngPlus, std::string::npos);
  const size_t ngPlusEnd = saved.find("\n[", ngPlus + 1);
  const std::string ngPlusSection = saved.substr(ngPlus, ngPlusEnd - ngPlus);
  EXPECT_NE(ngPlusSection.find("mission4_complete=\"0.000000\""), std::string::npos) << ngPlusSection;
  EXPECT_NE(saved.find("Module_25_state=\"0.000000\""), std::string::npos) << "modules past 19 are not saved";
}

}  // namespace

namespace {

TEST_F(SaveSlotTest, ProgressCountsTheStoryMissionsOfEachSlot) {
  // Slot 1: every mission at its best in the normal story, mission 37 won.
  std::string best = "[Exists]\nsave_exists=\"1\"\n[Missions]\n";
  for (int n = 0; n < 60; ++n) {
    best += "mission" + std::to_string(n) + "_rank=\"0\"\nmission" + std::to_string(n) + "_complete=\"2\"\nmission" +
            std::to_string(n) + "_ace=\"2\"\n";
  }
  std::ofstream(saveArea_ / "saveslot1.ini") << best;
  // Slot 2: deleted. Slot 3: no file.
  std::ofstream(saveArea_ / "saveslot2.ini") << "[Exists]\nsave_exists=\"0\"\n";
  Frame frame("tsl_test", system_, system_);
  frame.self[v::safe_unlock_arcade] = 0;
  calculate_progress();
  EXPECT_DOUBLE_EQ(Real(frame.self[v::story_completed_percentage][0]), 1.0);
  EXPECT_EQ(Real(frame.self[v::story_completed_percentage_ngp][0]), 0.0);
  EXPECT_EQ(Real(frame.self[v::story_completed_percentage][1]), 0.0) << "a deleted slot scores 0, not 0 / 0";
  EXPECT_EQ(Real(frame.self[v::story_completed_percentage][2]), 0.0);
  EXPECT_EQ(Real(frame.self[v::safe_unlock_arcade]), 1);

  // In memory: the second playthrough counts 41 missions, the first 39.
  for (int n = 0; n < 60; ++n) {
    global[v::s_mission_rank][n][1] = 7;
    global[v::s_mission_complete][n][1] = 0;
    global[v::s_mission_ace][n][1] = 0;
  }
  global[v::s_mission_complete][27][1] = 2;  // counted in the second playthrough only
  EXPECT_DOUBLE_EQ(Real(calculate_progress_current("NG+")), 20.0 / (41 * 31));
  EXPECT_EQ(Real(calculate_progress_current(3)), 0.0);
}

// ---------------------------------------------------------------------------
// Pause menu and music mixing, driven frame by frame through the controller's
// Step with real key presses; the picture capture and the sound device are
// fakes that record what the menu asked of them.

struct SoundLog {
  std::vector<int> played, stopped;
  std::map<int, double> gain;
  std::vector<double> speeds;
  int restarts = 0;
} sounds;

void FakePlaySound(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  sounds.played.push_back(KVGI32(args, 0));
  result = MakeRealValue(-1);
}
void FakeSoundGain(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  sounds.gain[KVGI32(args, 0)] = KVGR(args, 1);
}
// Sounds play from their start until stopped.
void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int sound = KVGI32(args, 0);
  const auto count = [&](const std::vector<int>& list) { return std::count(list.begin(), list.end(), sound); };
  result = MakeRealValue(count(sounds.played) > count(sounds.stopped) ? 1 : 0);
}
void FakeStopSound(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  sounds.stopped.push_back(KVGI32(args, 0));
}
void FakeGameSpeed(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  sounds.speeds.push_back(KVGR(args, 0));
}
void FakeRoomRestart(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { sounds.restarts++; }

class PauseMenuTest : public MenuInputTest {
 protected:
  static constexpr int kMissionRoom = 5;

  void SetUp() override {
    MenuInputTest::SetUp();
    sounds = SoundLog{};
    for (GameFunctionLink link :
         {FN_surface_exists, FN_surface_free, FN_surface_create, FN_draw_surface, FN_sprite_create_from_surface, FN_sprite_exists, FN_sprite_delete, FN_os_is_paused, FN_steam_initialised,
          FN_window_has_focus, FN_audio_group_set_gain, FN_audio_falloff_set_model}) {
      PointLinkAt(link, "test_zero", FakeZero, -1);
    }
    for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
      const std::string_view name = entry->name;
      if (name.starts_with("view_set_") || name.starts_with("camera_set_view_")) {
        PointLinkAt(GameFunctionLink(entry - GameFunctionLinks), "test_zero", FakeZero, -1);
      }
    }
    PointLinkAt(FN_audio_play_sound, "test_play_sound", FakePlaySound, 3);
    PointLinkAt(FN_audio_sound_gain, "test_sound_gain", FakeSoundGain, 3);
    PointLinkAt(FN_game_set_speed, "test_game_speed", FakeGameSpeed, 2);
    PointLinkAt(FN_room_restart, "test_room_restart", FakeRoomRestart, 0);
    PointLinkAt(FN_audio_is_playing, "test_is_playing", FakeIsPlaying, 1);
    PointLinkAt(FN_audio_stop_sound, "test_stop_sound", FakeStopSound, 1);
    Create();
    global[v::sys_os] = 0;
    global[v::gamepadID] = 0;
    global[v::dfx_stage] = -1;
    global[v::won] = 0;
    global[v::gui_720p] = 0;
    global[v::current_mode_played] = 0;
    global[v::mission_started_lock] = 0;  // the room start clears it
    global[v::bgm_takeoff_mod] = 0;
    Instance self(system_);
    self[v::gauss_w] = 0;  // no shader without a device
    self[v::gauss_h] = 0;
    CurrentRoomIndex = kMissionRoom;
  }
  void TearDown() override {
    CurrentRoomIndex = 0;
    MenuInputTest::TearDown();
  }

  // One frame: the alarms that finish menu work, then the Step.
  void Step() {
    IO_StartStep();
    static void (*const kAlarms[])(CInstance*, CInstance*) = {
        tsl_Object_ob_system_Alarm_8, tsl_Object_ob_system_Alarm_9, tsl_Object_ob_system_Alarm_10,
        tsl_Object_ob_system_Alarm_11};
    const int numbers[] = {8, 9, 10, 11};
    for (int i = 0; i < 4; ++i) {
      if (system_->alarms[numbers[i]] > 0 && --system_->alarms[numbers[i]] == 0) kAlarms[i](system_, system_);
    }
    tsl_Object_ob_system_Step_0(system_, system_);
  }
  // A key pressed for one frame, then released for one.
  void Press(int key) {
    IO_OnKeyDown(key, false);
    Step();
    IO_OnKeyUp(key);
    Step();
  }
  // The menu open on `page` with the latch ready.
  void OpenOn(int page, int row = 0) {
    Instance self(system_);
    self[v::paused] = 1;
    self[v::pause_stage] = page;
    self[v::pause_button_stage] = row;
    self[v::ii] = 1;
    self[v::pause_input_delay] = -1;
  }
  double Var(Slot slot) { return Real(Instance(system_)[slot]); }
};

TEST_F(PauseMenuTest, EscapePausesAMissionAndEscapeOnTheTopPageResumes) {
  world.AddObject(209, "ob_enemy0");
  CInstance* enemy = world.AddInstance(209);
  IO_OnKeyDown(vk_escape, false);
  Step();
  EXPECT_EQ(Var(v::paused), 1);
  EXPECT_EQ(Var(v::ii), 0) << "the key that paused must not also resume";
  EXPECT_TRUE(enemy->IsDeactivated());
  EXPECT_FALSE(system_->IsDeactivated());
  EXPECT_EQ(Real(global[v::show_gameplay_interface]), -1);
  EXPECT_EQ(sounds.speeds.back(), 60);
  IO_OnKeyUp(vk_escape);
  Step();
  EXPECT_EQ(Var(v::ii), 1);
  EXPECT_EQ(Var(v::paused), 1);
  Press(vk_escape);
  EXPECT_EQ(Var(v::paused), 0);
  EXPECT_FALSE(enemy->IsDeactivated());
}

TEST_F(PauseMenuTest, NothingPausesInMenuRoomsDuringABossDeathOrAfterAWin) {
  const struct {
    const char* name;
    int room;
    double dfxStage, won;
  } cases[] = {
      {"start-up room", 0, -1, 0}, {"take-off room", 2, -1, 0}, {"main menu", 9, -1, 0},
      {"boss death effect", kMissionRoom, 0, 0}, {"mission won", kMissionRoom, -1, 1},
  };
  for (const auto& c : cases) {
    CurrentRoomIndex = c.room;
    global[v::dfx_stage] = c.dfxStage;
    global[v::won] = c.won;
    Press(vk_escape);
    EXPECT_EQ(Var(v::paused), 0) << c.name;
  }
}

TEST_F(PauseMenuTest, TheCursorWrapsByPageAndTheHighlightHalvesItsDistance) {
  for (int room : {kMissionRoom, 1}) {
    CurrentRoomIndex = room;
    OpenOn(0);
    Press(vk_up);
    EXPECT_EQ(Var(v::pause_button_stage), room == 1 ? 2 : 3) << "room " << room;
  }
  CurrentRoomIndex = kMissionRoom;
  OpenOn(0);
  Instance menu(system_);
  menu[v::pause_button_ymod] = 0;
  IO_OnKeyDown(vk_up, false);
  Step();
  EXPECT_EQ(Var(v::pause_button_ymodnew), 54);
  std::vector<double> offsets = {Var(v::pause_button_ymod)};
  IO_OnKeyUp(vk_up);
  for (int frame = 0; frame < 2; ++frame) {
    Step();
    offsets.push_back(Var(v::pause_button_ymod));
  }
  EXPECT_EQ(offsets, (std::vector<double>{27, 40.5, 47.25}));
}

TEST_F(PauseMenuTest, ConfirmAndBackMoveBetweenPages) {
  OpenOn(0, 2);
  Press(vk_space);  // SETTINGS
  EXPECT_EQ(Var(v::pause_stage), 1);
  EXPECT_EQ(Var(v::pause_button_stage), 0);
  EXPECT_EQ(sounds.played.back(), 45);
  OpenOn(1, 1);
  IO_OnKeyDown(vk_space, false);  // KEYBOARD opens a frame late
  Step();
  EXPECT_EQ(Var(v::pause_stage), 1);
  IO_OnKeyUp(vk_space);
  Step();
  EXPECT_EQ(Var(v::pause_stage), 3);
  for (int page = 3; page <= 6; ++page) {
    OpenOn(page, 1);
    Press(vk_escape);
    EXPECT_EQ(Var(v::pause_stage), 1) << page;
    EXPECT_EQ(Var(v::pause_button_stage), page - 2) << page;
  }
  // The game page's back input leaves as its BACK row does.
  OpenOn(2, 3);
  sounds.played.clear();
  Press(vk_escape);
  EXPECT_EQ(Var(v::pause_stage), 1);
  EXPECT_EQ(Var(v::pause_button_stage), 0);
  EXPECT_EQ(sounds.played, (std::vector<int>{45}));
}

TEST_F(PauseMenuTest, AbandonLeavesForTheMenuInTheArcadeAndForTheOverworldElse) {
  for (double mode : {2.0, 0.0}) {
    fake.roomsVisited.clear();
    global[v::current_mode_played] = mode;
    global[v::arcade_to_menu] = 0;
    OpenOn(0, 3);
    Press(vk_enter);
    EXPECT_EQ(Var(v::paused), 0);
    EXPECT_EQ(fake.roomsVisited, (std::vector<int>{mode == 2 ? 9 : 1})) << mode;
    EXPECT_EQ(Real(global[v::arcade_to_menu]), mode == 2 ? 1 : 0);
  }
}

TEST_F(PauseMenuTest, LeftAndRightChangeSettingsWithinTheirRanges) {
  OpenOn(2, 2);
  global[v::sys_camera_shake] = 1;
  for (int i = 0; i < 11; ++i) Press(vk_left);
  EXPECT_NEAR(Real(global[v::sys_camera_shake]), 0, 1e-5);

  OpenOn(5, 0);
  global[v::sys_windowed_max] = -2;
  global[v::sys_fullscreen] = 1;
  std::vector<double> modes;
  for (int i = 0; i < 4; ++i) {
    Press(vk_right);
    modes.push_back(Real(global[v::sys_fullscreen]));
  }
  EXPECT_EQ(modes, (std::vector<double>{-2, -1, 0, 1}));

  OpenOn(6, 1);
  global[v::sys_bgm_volume] = 0.4;
  for (int i = 0; i < 4; ++i) Press(vk_right);
  EXPECT_DOUBLE_EQ(Real(global[v::sys_bgm_volume]), 0.5);

  // Accessibility cycles around; a held direction changes a one-shot row once.
  OpenOn(7, 0);
  global[v::acc_invincibility] = 0;
  IO_OnKeyDown(vk_left, false);
  for (int frame = 0; frame < 40; ++frame) Step();
  IO_OnKeyUp(vk_left);
  EXPECT_EQ(Real(global[v::acc_invincibility]), 2);
}

TEST_F(PauseMenuTest, ACancelWhileArmedKeepsTheKeyRebindingFromListening) {
  OpenOn(3, 2);
  IO_OnKeyDown(vk_space, false);
  Step();
  EXPECT_EQ(Var(v::key_remapping_now), 2);
  IO_OnKeyUp(vk_space);
  IO_OnKeyDown(vk_escape, false);
  Step();
  IO_OnKeyUp(vk_escape);
  EXPECT_EQ(Var(v::key_remapping_now), 0);
  for (int frame = 0; frame < 3; ++frame) Step();
  EXPECT_EQ(Var(v::key_remapping_now), 0);
  EXPECT_EQ(Var(v::pause_stage), 3) << "the cancel does not leave the page";
}

TEST_F(PauseMenuTest, TheMusicChannelsFadeByLevelAndDuckForPauseAndHits) {
  CurrentRoomIndex = 0;
  global[v::sys_bgm_volume] = 0.5;
  global[v::bgm_level] = 1;
  for (int frame = 0; frame < 250; ++frame) Step();
  global[v::bgm_level] = 3;
  int channel2Full = 0, channel3At08 = 0;
  for (int frame = 1; frame <= 250; ++frame) {
    Step();
    if (channel2Full == 0 && Real(global[v::bgm_channel_volmod][1]) > 1 - 1e-9) channel2Full = frame;
    if (channel3At08 == 0 && Real(global[v::bgm_channel_volmod][2]) > 0.8 - 1e-5) channel3At08 = frame;
  }
  EXPECT_EQ(channel2Full, 200);
  EXPECT_EQ(channel3At08, 160);
  EXPECT_NEAR(Real(global[v::bgm_channel_volmod][3]), Real(global[v::bgm_channel_volmod][2]), 0.006);

  const std::map<int, double> running = sounds.gain;
  Instance controller(system_);
  controller[v::paused] = 1;  // a pause in a room where the menu is open by itself
  tsl_Object_ob_system_Step_0(system_, system_);
  EXPECT_NEAR(sounds.gain[51], running.at(51) / 10, 1e-9);
  for (int track : {52, 53}) EXPECT_NEAR(sounds.gain[track], running.at(track) / 100, 1e-9) << track;
  controller[v::paused] = 0;

  global[v::bgm_hit_mod] = -0.2;
  int silentFrames = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    if (sounds.gain[52] == 0 && sounds.gain[53] == 0 && sounds.gain[54] == 0) ++silentFrames;
  }
  EXPECT_EQ(silentFrames, 22);
}

TEST_F(PauseMenuTest, TheCarrierAmbienceLoopsInItsRoomsOnlyAndTheOverworldLevelFollowsTheRoom) {
  global[v::sys_bgm_volume] = 0.3;
  CurrentRoomIndex = 6;
  for (int frame = 0; frame < 3; ++frame) Step();
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 36), 1) << "started once";
  EXPECT_DOUBLE_EQ(sounds.gain[36], 0.3);
  CurrentRoomIndex = 7;
  Step();
  EXPECT_TRUE(sounds.stopped.empty()) << "the second carrier room keeps it";
  CurrentRoomIndex = kMissionRoom;
  Step();
  EXPECT_EQ(sounds.stopped, (std::vector<int>{36}));

  const struct {
    int room;
    double paused, level;
  } rooms[] = {{kMissionRoom, 0, 0}, {2, 0, 1}, {1, 0, 2}, {1, 1, 1}};
  for (const auto& c : rooms) {
    CurrentRoomIndex = c.room;
    Instance controller(system_);
    controller[v::paused] = c.paused;
    tsl_Object_ob_system_Step_0(system_, system_);
    EXPECT_EQ(Real(global[v::bgm_ow_level]), c.level) << c.room << " paused " << c.paused;
  }
}

TEST_F(PauseMenuTest, AccessibilitySettingsGiveTheDamageAndScoreFactors) {
  world.AddObject(74, "ob_infinitegamecontroller");
  Instance arcade(world.AddInstance(74));
  arcade[v::freeze] = 0;
  arcade[v::cir_drop_one] = 0;
  global[v::current_mode_played] = 2;
  CurrentRoomIndex = 0;
  const struct {
    double invincibility, evade, wave, damage, delay, score;
  } cases[] = {
      {0, 0, 10, 1, 3, 1},          {1, 3, 10, 0.5, 0, 1 - 0.0175 * 10},
      {2, 1, 10, 0, 25, 1 - 0.6},   {3, 2, 10, 1, 75, 1 - 0.35},
      {0, 1, 100, 1, 25, 0},
  };
  for (const auto& c : cases) {
    global[v::acc_invincibility] = c.invincibility;
    global[v::acc_evade_window] = c.evade;
    arcade[v::wave] = c.wave;
    Step();
    EXPECT_EQ(Real(global[v::ac_damage_factor]), c.damage) << c.invincibility;
    EXPECT_EQ(Real(global[v::ac_delay_damage]), c.delay) << c.evade;
    EXPECT_NEAR(Real(global[v::ac_score_multiplier]), c.score, 1e-9) << c.invincibility << " " << c.evade;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Post-mission save, save wipe and arcade records

namespace {

class ArcadeSaveTest : public SaveSlotTest {
 protected:
  // The file's text with its line ends as plain newlines.
  std::string FileText(const char* name) const {
    std::ifstream file(saveArea_ / name);
    std::stringstream text;
    text << file.rdbuf();
    std::string lines = text.str();
    std::erase(lines, '\r');
    return lines;
  }
  bool Exists(const char* name) const { return std::filesystem::exists(saveArea_ / name); }
  // A new slot, loaded for a playthrough (the carrier of that one only).
  void NewSlotLoaded(int mode = 0) {
    global[v::current_mode_played] = mode;
    global[v::newgameplus] = mode == 1;
    WithSlot([] { sc_ini_save_initialize(); });
    WithSlot([] { sc_ini_save_load(); });
  }
  void Win(int mission, int mode) {
    Frame frame("tsl_test", system_, system_);
    global[v::current_mission_played] = mission;
    global[v::current_mode_played] = mode;
    victory_save();
  }
  void LoadArcade() {
    Frame frame("tsl_test", system_, system_);
    global[v::arcade_max_results] = 5;
    global[v::arcade_level_max] = 998;
    load_arcade_mode();
  }
  void SaveArcade() {
    Frame frame("tsl_test", system_, system_);
    save_arcade_mode();
  }
};

TEST_F(ArcadeSaveTest, WinningMission37UnlocksTheArcadeOnce) {
  NewSlotLoaded();
  global[v::arcade_unlocked] = 0;
  global[v::show_unlocked_arcade_popup] = 0;
  Win(37, 0);
  EXPECT_EQ(Real(global[v::arcade_unlocked]), 1);
  EXPECT_EQ(Real(global[v::show_unlocked_arcade_popup]), 1);
  EXPECT_NE(FileText("general_save.ini").find("arcade_unlocked=\"1.000000\""), std::string::npos);
  EXPECT_NE(FileText("saveslot1.ini").find("mission37_complete=\"2.000000\""), std::string::npos);
  // A second win leaves the general save file alone.
  std::filesystem::remove(saveArea_ / "general_save.ini");
  global[v::show_unlocked_arcade_popup] = 0;
  Win(37, 0);
  EXPECT_FALSE(Exists("general_save.ini"));
  EXPECT_EQ(Real(global[v::show_unlocked_arcade_popup]), 0);
}

TEST_F(ArcadeSaveTest, TheMissionRulesOfAWin) {
  const struct {
    const char* name;
    int mission, mode;
    bool secondPlaythrough;
    double mission40Before, mission27Before, mission27After;
    double cutsceneAfter;
  } cases[] = {
      {"first win of 40 replays the last cutscene", 40, 0, false, 1, 0, 0, 0},
      {"a second win of 40 keeps it seen", 40, 0, false, 2, 0, 0, 1},
      {"24 in the second playthrough after 40 opens 27", 24, 1, true, 2, 0, 1, 1},
      {"and keeps a completed 27", 24, 1, true, 2, 2, 2, 1},
      {"not before 40 is done", 24, 1, true, 1, 0, 0, 1},
      {"nor in the first playthrough", 24, 0, false, 2, 0, 0, 1},
  };
  for (const auto& c : cases) {
    NewSlotLoaded(c.mode);
    global[v::arcade_unlocked] = 1;
    global[v::newgameplus] = c.secondPlaythrough;
    global[v::seen_last_cutscene][c.mode] = 1;
    global[v::s_mission_complete][40][c.mode] = c.mission40Before;
    global[v::s_mission_complete][27][c.mode] = c.mission27Before;
    Win(c.mission, c.mode);
    EXPECT_EQ(Real(global[v::s_mission_complete][c.mission][c.mode]), 2) << c.name;
    EXPECT_EQ(Real(global[v::s_mission_complete][27][c.mode]), c.mission27After) << c.name;
    EXPECT_EQ(Real(global[v::seen_last_cutscene][c.mode]), c.cutsceneAfter) << c.name;
  }
  // A win in the arcade mode is kept in memory only.
  NewSlotLoaded();
  const std::string before = FileText("saveslot1.ini");
  Win(12, 2);
  EXPECT_EQ(Real(global[v::s_mission_complete][12][2]), 2);
  EXPECT_EQ(FileText("saveslot1.ini"), before);
}

TEST_F(ArcadeSaveTest, TheWipeChordWipesOnceWhileHeldAndOnlyInTheDemo) {
  NewSlotLoaded();
  Frame frame("tsl_test", system_, system_);
  global[v::s_mission_complete][3][0] = 2;
  WithSlot([] { sc_ini_save(); });
  frame.self[v::easy_wipe_trigger] = 0;
  padsHoldingChord = {1};

  global[v::sys_demolock] = 0;
  easy_save_wipe();
  EXPECT_TRUE(fake.roomsVisited.empty());
  EXPECT_EQ(Real(frame.self[v::easy_wipe_trigger]), 0);

  global[v::sys_demolock] = 1;
  global[v::newgameplus] = 1;
  global[v::current_mode_played] = 1;
  easy_save_wipe();
  EXPECT_EQ(fake.roomsVisited, std::vector<int>{16});
  EXPECT_EQ(Real(global[v::current_mission_played]), 50);
  EXPECT_EQ(Real(global[v::current_mode_played]), 0);
  EXPECT_EQ(Real(global[v::newgameplus]), 0);
  EXPECT_EQ(Real(global[v::s_mission_complete][3][0]), 0) << "the slot was wiped and reloaded";
  EXPECT_NE(FileText("saveslot1.ini").find("mission3_complete=\"0.000000\""), std::string::npos);
  EXPECT_EQ(Real(frame.self[v::easy_wipe_trigger]), 1);
  // Still held: no second wipe. Let go: armed again.
  easy_save_wipe();
  EXPECT_EQ(fake.roomsVisited.size(), 1u);
  padsHoldingChord = {};
  easy_save_wipe();
  EXPECT_EQ(Real(frame.self[v::easy_wipe_trigger]), 0);
}

TEST_F(ArcadeSaveTest, ArcadeRecordsComeBackAndTheLevelHasAFloor) {
  // First start with neither file.
  LoadArcade();
  EXPECT_EQ(Real(global[v::arcade_level]), 0);
  EXPECT_EQ(Real(global[v::arcade_unlocked]), 0);
  EXPECT_EQ(Real(global[v::arcade_highscore][4]), 0);

  for (int i = 0; i < 6; ++i) global[v::arcade_highscore][i] = 1000 - i;  // one more than is saved
  for (int i = 0; i < 5; ++i) global[v::arcade_toptime][i] = 60 * i;
  for (int i = 0; i < 5; ++i) global[v::arcade_topwave][i] = i + 1;
  for (int c = 0; c < 4; ++c) global[v::arcade_char_best][c] = 500 + c;
  for (int c = 0; c < 4; ++c) global[v::arcade_char_wave][c] = 7 + c;
  global[v::arcade_level] = 45;
  global[v::arcade_xp_leftover] = 12.5;
  SaveArcade();
  EXPECT_EQ(Real(global[v::arcade_min_level]), 30);
  EXPECT_NE(FileText("general_save.ini").find("arcade_min_level=\"30.000000\""), std::string::npos);

  global[v::arcade_level] = 0;
  global[v::arcade_highscore][4] = 0;
  LoadArcade();
  EXPECT_EQ(Real(global[v::arcade_level]), 45);
  EXPECT_EQ(Real(global[v::arcade_xp_leftover]), 12.5);
  EXPECT_EQ(Real(global[v::arcade_highscore][4]), 996);
  EXPECT_EQ(Real(global[v::arcade_toptime][3]), 180);
  EXPECT_EQ(Real(global[v::arcade_topwave][0]), 1);
  EXPECT_EQ(Real(global[v::arcade_char_best][3]), 503);
  EXPECT_EQ(Real(global[v::arcade_char_wave][2]), 9);

  // The records lost: the level survives up to 30.
  std::filesystem::remove(saveArea_ / "arcade.dat");
  LoadArcade();
  EXPECT_EQ(Real(global[v::arcade_level]), 30);
  EXPECT_EQ(Real(global[v::arcade_xp_leftover]), 0);
  EXPECT_EQ(Real(global[v::arcade_highscore][0]), 0);

  // A map that does not load back counts as lost.
  std::ofstream(saveArea_ / "arcade.dat") << "not a map at all";
  LoadArcade();
  EXPECT_EQ(Real(global[v::arcade_level]), 30);

  // A level past the top is capped.
  global[v::arcade_level] = 2000;
  SaveArcade();
  LoadArcade();
  EXPECT_EQ(Real(global[v::arcade_level]), 998);
}

}  // namespace

// ---------------------------------------------------------------------------
// Key names and rebinding

namespace {

TEST_F(SystemControllerTest, KeysAndButtonsHaveTheirNames) {
  Frame frame("tsl_test", system_, system_);
  const struct {
    double code;
    const char* full;
    const char* shortName;
  } keys[] = {
      {'7', "7", "7"},           {'Q', "Q", "Q"},         {96 + 3, "NUM 3", "NUM 3"}, {112 + 11, "F12", "F12"},
      {16, "SHIFT", "NONE"},     {161, "NONE", "SHIFT"},  {160, "LSHIFT", "LSHIFT"}, {162, "CTRL", "CTRL"},
      {163, "CTRL", "CTRL"},     {164, "LALT", "LALT"},   {165, "ALT", "ALT"},       {33, "PAGE UP", "P UP"},
      {37, "LEFT ARROW", "LEFT"}, {20, "CAPS LOCK", "CAPS"}, {-1, " ", " "},         {32000, "NONE", "NONE"},
      {27, "NONE", "NONE"},      {8, "NONE", "NONE"},     {gp_face1, "NONE", "NONE"}, {124, "NONE", "NONE"},
  };
  for (const auto& key : keys) {
    EXPECT_EQ(Text(sc_string_key(key.code)), key.full) << key.code;
    EXPECT_EQ(Text(sc_string_key_short(key.code)), key.shortName) << key.code;
  }
  const struct {
    double code;
    const char* desktop;
    const char* console;
  } buttons[] = {
      {gp_face1, "A", "B"},          {gp_face4, "Y", "X"},   {gp_shoulderlb, "LT", "ZL"},
      {gp_start, "START", "+ BUTTON"}, {gp_padr, "D-PAD RIGHT", "RIGHT"}, {gp_axislh, "NONE", "NONE"},
      {-1, " ", " "},                {32000, "NONE", "NONE"}, {'A', "NONE", "NONE"},
  };
  for (const auto& button : buttons) {
    global[v::sys_os] = 0;
    EXPECT_EQ(Text(sc_string_pad(button.code)), button.desktop) << button.code;
    global[v::sys_os] = os_console;
    EXPECT_EQ(Text(sc_string_pad(button.code)), button.console) << button.code;
  }
  global[v::sys_os] = 0;
}

// The rebinding runs inside the open pause menu.
class RebindingTest : public PauseMenuTest {
 protected:
  void SetUp() override {
    PauseMenuTest::SetUp();
    IO_ClearAll();
    IO_StartStep();
    Instance self(system_);
    self[v::paused] = 1;
    self[v::pause_input_delay] = -1;
    global[v::gamepadID] = 0;
    self[v::key_remapping_now] = 0;
    self[v::pad_remapping_now] = 0;
  }
  void TearDown() override {
    IO_ClearAll();
    PauseMenuTest::TearDown();
  }
  // One step: a key that goes down in it, then the controller's step and the
  // alarms it counts down (the test's object has no event table).
  void Step(int keyDown = 0) {
    if (keyDown != 0) IO_OnKeyDown(keyDown, false);
    IO_StartStep();
    tsl_Object_ob_system_Step_0(system_, system_);
    if (keyDown != 0) IO_OnKeyUp(keyDown);
    for (int alarm : {9, 10}) {
      if (system_->alarms[alarm] > 0 && --system_->alarms[alarm] == 0) {
        if (alarm == 9) tsl_Object_ob_system_Alarm_9(system_, system_);
        if (alarm == 10) tsl_Object_ob_system_Alarm_10(system_, system_);
      }
    }
  }
};

TEST_F(RebindingTest, ANewKeyIsTakenFromEveryOtherBindingThatHeldIt) {
  Instance self(system_);
  self[v::pause_stage] = 3;
  self[v::pause_button_stage] = 2;  // thrust
  global[v::sys_key_banktype] = 0;
  global[v::key_roll] = 'X';
  global[v::key_weapon0] = 'X';
  Step(vk_enter);
  EXPECT_EQ(Real(self[v::key_remapping_now]), 2);
  Step();
  Step();
  EXPECT_EQ(Real(self[v::key_remapping_now]), 1) << "listening two steps after the confirm";
  Step('X');
  EXPECT_EQ(Real(global[v::key_thrust]), 'X');
  EXPECT_EQ(Real(global[v::key_roll]), 32000);
  EXPECT_EQ(Real(global[v::key_weapon0]), 32000);
  EXPECT_EQ(Text(sc_string_key(global[v::key_roll])), "NONE");
  Step();
  EXPECT_EQ(Real(self[v::key_remapping_now]), 0);

  // Escape cancels a listening rebinding and is never bound.
  global[v::key_aftrbrn] = 32;
  self[v::pause_button_stage] = 3;
  Step(vk_space);
  Step();
  Step();
  ASSERT_EQ(Real(self[v::key_remapping_now]), 1);
  Step(vk_escape);
  EXPECT_EQ(Real(self[v::key_remapping_now]), 0);
  EXPECT_EQ(Real(global[v::key_aftrbrn]), 32);
}

TEST_F(RebindingTest, TheWeaponItemFollowsTheBankTypeAndKeepsBothWeaponKeys) {
  Frame frame("tsl_test", system_, system_);
  Instance self(system_);
  const struct {
    double bankType;
    double weapon, weaponAlt;
  } cases[] = {{0, 'Q', 'Q'}, {1, 'E', 'Q'}, {2, 'E', 'Q'}};
  for (const auto& c : cases) {
    global[v::sys_key_banktype] = c.bankType;
    global[v::key_weapon] = 'E';
    global[v::key_weaponalt] = 'Q';
    self[v::pause_button_stage] = 7;
    self[v::key_remap] = 'Q';
    sc_check_equals_key();
    sc_keyremap_to_key();
    EXPECT_EQ(Real(global[v::key_weapon]), c.weapon) << c.bankType;
    EXPECT_EQ(Real(global[v::key_weaponalt]), c.weaponAlt) << c.bankType;
  }
  // The second bank type fixes banking, minigun and roll.
  global[v::sys_key_banktype] = 1;
  self[v::pause_stage] = 3;
  for (int item = 2; item <= 9; ++item) {
    self[v::key_remapping_now] = 0;
    self[v::pause_button_stage] = item;
    Step(vk_enter);
    const bool opens = item == 2 || item == 3 || item == 7;
    EXPECT_EQ(Real(self[v::key_remapping_now]) > 0, opens) << item;
    system_->alarms[9] = -1;
  }
}

TEST_F(RebindingTest, APadRebindingListensOnceTheConfirmIsLetGo) {
  Instance self(system_);
  self[v::pause_stage] = 4;
  self[v::pause_button_stage] = 8;  // roll
  global[v::gamepad_select] = gp_face1;
  global[v::pad_weapon] = gp_face4;
  buttonsPressed = {gp_face1};
  buttonsHeld = {gp_face1};
  Step();
  EXPECT_EQ(Real(self[v::pad_remapping_now]), 2);
  buttonsPressed = {};
  Step();
  EXPECT_EQ(Real(self[v::pad_remapping_now]), 2) << "the confirm is still held";
  buttonsHeld = {};
  buttonsPressed = {gp_face4};
  Step();
  EXPECT_EQ(Real(self[v::pad_remapping_now]), 0);
  EXPECT_EQ(Real(global[v::pad_roll]), gp_face4);
  EXPECT_EQ(Real(global[v::pad_weapon]), 32000);
  // Start cancels and is never bound.
  self[v::pad_remapping_now] = 1;
  buttonsPressed = {gp_start};
  Step();
  EXPECT_EQ(Real(self[v::pad_remapping_now]), 0);
  EXPECT_EQ(Real(global[v::pad_roll]), gp_face4);
}

}  // namespace

// ---------------------------------------------------------------------------
// Gamepad rumble and any-button scripts

namespace {

TEST_F(SystemControllerTest, ARumbleRequestMergesIntoTheRunningOne) {
  world.AddObject(82, "ob_player");
  world.AddObject(54, "ob_pad_vibration");
  CInstance* player = world.AddInstance(82);
  CInstance* pad = world.AddInstance(54);
  Instance jet(player), envelope(pad);
  const struct {
    double force, time;
    double requestForce, requestTime;
    double forceAfter, timeAfter;
  } cases[] = {
      {0.5, 10, 0.2, 30, 0.5, 30},  // weaker: only lengthens
      {0.2, 5, 0.5, 3, 0.5, 5},     // stronger: replaces, never shortens
      {0.5, 0, 0.1, 4, 0.1, 4},     // nothing running: any request plays
  };
  Frame frame("tsl_test", system_, system_);
  for (const auto& c : cases) {
    jet[v::started] = 1;
    envelope[v::force_l] = c.force;
    envelope[v::force_r] = c.force;
    envelope[v::time] = c.time;
    sc_gamepad_set_vibration(c.requestForce, c.requestForce, c.requestTime);
    EXPECT_EQ(Real(envelope[v::force_l]), c.forceAfter) << c.requestForce;
    EXPECT_EQ(Real(envelope[v::force_r]), c.forceAfter) << c.requestForce;
    EXPECT_EQ(Real(envelope[v::time]), c.timeAfter) << c.requestForce;
    // Before the jet has started nothing changes.
    jet[v::started] = 0;
    sc_gamepad_set_vibration(0.9, 0.9, 99);
    EXPECT_EQ(Real(envelope[v::time]), c.timeAfter);
  }
}

TEST_F(SystemControllerTest, RumblePatternsRunTheirLengthAndTalkToConsoleMotorsOnly) {
  Frame frame("tsl_test", system_, system_);
  global[v::gamepadID] = 1;
  global[v::sys_os] = os_console;
  EXPECT_EQ(Real(switch_rumble_custom("tick", 3, 1, 1, 1)), 4);
  ASSERT_EQ(vibrateCalls.size(), 2u);
  EXPECT_EQ(vibrateCalls[0].pad, 1);
  EXPECT_EQ(vibrateCalls[1].motor, 1);
  EXPECT_EQ(vibrateCalls[0].highAmplitude, 0) << "tick ends silent";
  EXPECT_EQ(vibrateCalls[0].highFrequency, 100);
  EXPECT_EQ(vibrateCalls[0].lowFrequency, 50);
  vibrateCalls.clear();
  EXPECT_EQ(Real(switch_rumble_custom("tick", 4, 1, 1, 1)), 99999);
  EXPECT_EQ(Real(switch_rumble_custom("menu_move", 99999, 1, 1, 1)), 99999);
  EXPECT_TRUE(vibrateCalls.empty());

  // "unlock" ends on its high band; the right motor takes the right factor.
  EXPECT_EQ(Real(switch_rumble_custom("unlock", 40, 1, 0.5, 1)), 41);
  ASSERT_EQ(vibrateCalls.size(), 2u);
  EXPECT_NEAR(vibrateCalls[0].highAmplitude, 0.3, 1e-12);
  EXPECT_NEAR(vibrateCalls[0].lowAmplitude, 0.075, 1e-12);
  EXPECT_NEAR(vibrateCalls[0].lowFrequency, 6.25, 1e-12);
  EXPECT_NEAR(vibrateCalls[1].highAmplitude, 0.15, 1e-12);
  // A heartbeat half-way: (1 - u)^2 with the wobble of sin(4 pi) = 0.
  vibrateCalls.clear();
  global[v::sys_os] = 0;
  EXPECT_EQ(Real(switch_rumble_custom("heartbeat", 30, 1, 1, 1)), 31);
  EXPECT_TRUE(vibrateCalls.empty()) << "desktop pads have no two-band motors";
  EXPECT_NEAR(Real(frame.self[v::_t]), 0.25, 1e-9);
  EXPECT_NEAR(Real(frame.self[v::_amp]), 0.125, 1e-9);
  // Before its start a pattern only counts.
  EXPECT_EQ(Real(switch_rumble_custom("heartbeat", -3, 1, 1, 2)), -1);
}

TEST_F(SystemControllerTest, AnyButtonCountsButtonsButNotTheSticks) {
  Frame frame("tsl_test", system_, system_);
  global[v::gamepadID] = 0;
  EXPECT_EQ(Real(gamepad_any_button()), 0);
  buttonsHeld = {gp_axislh};
  EXPECT_EQ(Real(gamepad_any_button()), 0);
  buttonsHeld = {gp_stickr};
  EXPECT_EQ(Real(gamepad_any_button()), 1);

  const struct {
    int button;
    double pressed;
  } presses[] = {{gp_padr, 1}, {gp_axisrh, 1}, {gp_axisrv, 0}, {0, 0}};
  for (const auto& press : presses) {
    buttonsPressed = {press.button};
    sc_gamepad_any_pressed();
    EXPECT_EQ(Real(frame.self[v::gamepad_any_pressed]), press.pressed) << press.button;
  }
}

}  // namespace

namespace {

TEST_F(SystemControllerTest, TheAchievementMapIsMadeOnceAndRebuiltWhenDamaged) {
  Create();
  Instance self(system_);
  ASSERT_EQ(Real(global[v::local_achievements]), 1);
  ASSERT_TRUE(std::filesystem::exists(saveArea_ / "ach.map"));
  EXPECT_EQ(Real(ds_map_size(global[v::achmap])), 0);
  // A map that does not load back is replaced in memory; the file stays.
  std::ofstream(saveArea_ / "ach.map") << "damaged";
  Create();
  EXPECT_EQ(Real(ds_map_size(global[v::achmap])), 0);
  EXPECT_EQ(std::filesystem::file_size(saveArea_ / "ach.map"), 7u);
}

}  // namespace

namespace {

TEST_F(SystemControllerTest, TheOverworldGeometryAndWeatherStartValues) {
  Create();
  Instance self(system_);
  EXPECT_DOUBLE_EQ(Real(global[v::model_xoff1]), 38.4);
  EXPECT_DOUBLE_EQ(Real(global[v::model_yoff1]), 38.4);
  EXPECT_DOUBLE_EQ(Real(global[v::model_xoff2]), 4096 - 246 * 0.8);
  EXPECT_DOUBLE_EQ(Real(global[v::model_yoff2]), 4096 - 246 * 0.8);
  EXPECT_EQ(Real(global[v::minimap_dir_north]), 20);
  // This test has no data file: no mask sprite, no shaders.
  EXPECT_EQ(Real(global[v::map_buff]), -1);
  EXPECT_EQ(Real(global[v::water_buff]), -1);
  EXPECT_EQ(Real(self[v::rain_time_u]), -1);
  EXPECT_EQ(Real(self[v::sha_rubyTextureSize]), -1);
  EXPECT_EQ(Real(self[v::sun_alpha]), 1);
  EXPECT_EQ(Real(self[v::sun_amplify]), 1);
  EXPECT_EQ(Real(self[v::sun_move_timer]), 0);
  EXPECT_EQ(Real(self[v::snow_y]), 0);
  EXPECT_EQ(Real(global[v::rain_shader]), 0);
  EXPECT_EQ(Value(global[v::format_perspective]).Kind(), KIND_REAL) << "the perspective vertex format is made";
}

}  // namespace

namespace {

TEST_F(SystemControllerTest, TheReleaseBuildReadsTheHitCounterButCollectsNothing) {
  std::ofstream(saveArea_ / "debug_stat_hits.ini") << "[Stat]\nHitstaken=\"41\"\n";
  Create();
  Instance self(system_);
  EXPECT_EQ(Real(global[v::debug_collectstats]), 0);
  EXPECT_EQ(Real(global[v::debug_hitstaken]), 41);
  EXPECT_EQ(Real(array_length_1d(global[v::defeat_text])), 30);
  EXPECT_EQ(Text(global[v::defeat_text][29]), "Pilot K.I.A.");
  EXPECT_EQ(Real(array_length_1d(self[v::devlog_entry])), 31);
  EXPECT_EQ(Real(global[v::so_explosion03]), 116);
  EXPECT_FALSE(std::filesystem::exists(saveArea_ / "show_stats.ini")) << "show mode is off";
}

}  // namespace

// ---------------------------------------------------------------------------
// Developer statistics, log and cheats

namespace {

class DeveloperToolsTest : public ArcadeSaveTest {};

TEST_F(DeveloperToolsTest, ResultsKeepRunningAveragesAndBests) {
  Frame frame("tsl_test", system_, system_);
  for (double score : {100.0, 200.0, 400.0}) sc_debug_registerscore(score, score / 10, 5, 0, 0);
  std::string text = FileText("debug_highscores.ini");
  EXPECT_NE(text.find("mission_5_mode_0=\"275.000000\""), std::string::npos) << text;  // average score
  EXPECT_NE(text.find("[Top_score]\nmission_5_mode_0=\"400.000000\""), std::string::npos) << text;
  EXPECT_NE(text.find("[Top_time]\nmission_5_mode_0=\"10.000000\""), std::string::npos) << text;
  // Time only: a better score is not taken, a better time is.
  sc_debug_registerscore(900, 5, 5, 0, 1);
  text = FileText("debug_highscores.ini");
  EXPECT_NE(text.find("[Top_score]\nmission_5_mode_0=\"400.000000\""), std::string::npos) << text;
  EXPECT_NE(text.find("[Top_time]\nmission_5_mode_0=\"5.000000\""), std::string::npos) << text;
  sc_debug_registerdeath(5, 1);
  sc_debug_registerdeath(5, 1);
  EXPECT_NE(FileText("debug_highscores.ini").find("[Deaths]\nmission_5_mode_1=\"2.000000\""), std::string::npos);
}

TEST_F(DeveloperToolsTest, HitsAndEvasionsAreFiledByTheirTimeOnScreen) {
  Frame frame("tsl_test", system_, system_);
  frame.self[v::shot_type] = "projectile";
  global[v::current_mission_played] = 3;
  global[v::s_stat_deaths_game] = 2;
  global[v::debug_hitstaken] = 0;
  const struct {
    int kind;
    double frames;
    const char* section;
    double counterAfter;
  } cases[] = {
      {1, 17, "[Critical hits]\nprojectile:::mission_no:::3:::0:::MS283:::frames:::=\"17.000000\"", 1},
      {1, 18, "[Hits]\nprojectile:::mission_no:::3:::1:::MS300:::frames:::=\"18.000000\"", 2},
      {2, 20, "[Evasion]\nprojectile:::mission_no:::3:::2:::MS333:::frames:::=\"20.000000\"", 3},
      {2, 21, "Hitstaken=\"3.000000\"", 3},  // too late to count as close
  };
  for (const auto& c : cases) {
    frame.self[v::debug_lockevade] = 0;
    frame.self[v::onscreen_timer] = c.frames;
    sc_debug_registerhit(c.kind);
    const std::string text = FileText("debug_stat_hits.ini");
    EXPECT_NE(text.find(c.section), std::string::npos) << c.frames << "\n" << text;
    EXPECT_EQ(Real(global[v::debug_hitstaken]), c.counterAfter) << c.frames;
    EXPECT_EQ(Real(frame.self[v::debug_lockevade]), 1) << c.frames;
  }
  // The counter wraps in memory after the file has been given 5001.
  global[v::debug_hitstaken] = 5000;
  sc_debug_registerhit(1);
  EXPECT_NE(FileText("debug_stat_hits.ini").find("Hitstaken=\"5001.000000\""), std::string::npos);
  EXPECT_EQ(Real(global[v::debug_hitstaken]), 0);
}

TEST_F(DeveloperToolsTest, TheLogKeepsThirtyLinesAndCheatsOnlyOpen) {
  Create();
  Frame frame("tsl_test", system_, system_);
  for (int n = 1; n <= 31; ++n) dev_logmessage(("line " + std::to_string(n)).c_str());
  EXPECT_EQ(Text(frame.self[v::devlog_entry][0]), "line 31");
  EXPECT_EQ(Text(frame.self[v::devlog_entry][29]), "line 2");
  EXPECT_EQ(Real(frame.self[v::devlog_timer]), 3);

  NewSlotLoaded(1);
  global[v::s_mission_complete][7][1] = 2;
  sc_cheats(0);
  EXPECT_EQ(Real(global[v::s_mission_complete][7][1]), 2) << "a completed mission stays completed";
  EXPECT_EQ(Real(global[v::s_mission_complete][8][1]), 1);
  EXPECT_EQ(Real(global[v::s_mission_complete][8][0]), 0) << "the other mode is untouched";
  EXPECT_EQ(Text(frame.self[v::devlog_entry][0]), "All missions unlocked");
  const double firstWeapon = Real(global[v::s_weapon_avalable][0]);
  sc_cheats(1);
  EXPECT_EQ(Real(global[v::s_weapon_avalable][0]), firstWeapon);
  EXPECT_EQ(Real(global[v::s_secondary_avalable][4]), 1);
  EXPECT_EQ(Real(global[v::s_module_state][19][0]), 1);
  sc_debug_skipmission();
  EXPECT_EQ(Real(global[v::objective_progress]), 999999999);
}

}  // namespace

namespace {

TEST_F(SystemControllerTest, TheHubTablesReadSystemIni) {
  std::ofstream(saveArea_ / "system.ini") << "[missions]\nmission1_3=\"1200\"\n[modules]\nmodule_ind5=\"1\"\n"
                                             "module_ind6=\"0\"\nmodule_ind2_new=\"0\"\n";
  Frame frame("tsl_test", system_, system_);
  global[v::debug_ini_opens] = 0;
  global[v::saveslot_selected] = "saveslot1.ini";
  ini_open_custom("system.ini");
  sc_ini_missions();
  sc_ini_loadout();
  ini_close();
  EXPECT_EQ(Real(global[v::mission_num]), 60);
  const double difficulty[] = {1, 2, 3, 3, 3, 3};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(Real(global[v::mission][row][2]), difficulty[row]) << row;
    EXPECT_EQ(Text(global[v::mission][row][8]), "0") << row;
  }
  EXPECT_EQ(Text(global[v::mission][1][3]), "1200");
  EXPECT_EQ(Real(global[v::module_ind][5]), 1);
  EXPECT_EQ(Real(global[v::module_ind][6]), 0);
  EXPECT_EQ(Real(global[v::module_ind][7]), -1);
  EXPECT_EQ(Real(global[v::module_ind_new][2]), 0);
  EXPECT_EQ(Real(global[v::module_ind_new][3]), 1);
  EXPECT_EQ(Real(global[v::player_payload_max]), 5000);
}

}  // namespace

namespace {

TEST_F(SystemControllerTest, AKeyCapIsSnappedAndShrunkForItsLayout) {
  Frame frame("tsl_test", system_, system_);
  global[v::dial_txt_size] = 1;
  const struct {
    double language, gui720p, scale;
    double left, top, width, height;
    double labelX;
  } cases[] = {
      {0, 1, 2, 100, 35, 40, 30, 110.5},  // 720p, scale 2: no nudge
      {0, 1, 1, 101, 34, 40, 30, 110.5},  // scale 1: one right, one up
      {4, 1, 1, 103, 37, 36, 27, 110.5},  // 36 x 27, moved by ceil(1.8) and ceil(1.35), then one right
      {5, 0, 2, 102, 37, 36, 27, 110.5},  // half-pixel snapping keeps halves
  };
  for (const auto& c : cases) {
    vertices.clear();
    global[v::sys_language] = c.language;
    global[v::gui_720p] = c.gui720p;
    draw_keyboard_button(100, 50, 40, 30, "W", 110.4, 50, c.scale);
    ASSERT_EQ(vertices.size(), 20u);
    const double r = c.height * 0.2;
    // Outer corners: left edge below the cut, top edge right of it, and the
    // far corner; the last four vertices close the ring.
    EXPECT_DOUBLE_EQ(vertices[0].first, c.left) << c.language << " " << c.scale;
    EXPECT_DOUBLE_EQ(vertices[0].second, c.top + r) << c.language << " " << c.scale;
    EXPECT_DOUBLE_EQ(vertices[2].second, c.top) << c.language << " " << c.scale;
    EXPECT_DOUBLE_EQ(vertices[6].first, c.left + c.width) << c.language << " " << c.scale;
    EXPECT_DOUBLE_EQ(vertices[10].second, c.top + c.height) << c.language << " " << c.scale;
    EXPECT_EQ(vertices[16], vertices[0]);
    EXPECT_EQ(vertices[19], vertices[3]);
    EXPECT_DOUBLE_EQ(labelAt.first, c.labelX) << c.language << " " << c.scale;
  }
  // The rim: the inner outline sits c + k inside on the straight edges.
  const double c = 27 * 0.06;  // the last cap drawn, 27 high
  EXPECT_NEAR(vertices[1].first - vertices[0].first, c * std::sqrt(2.0), 1e-9);
  global[v::sys_language] = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Console controllers

namespace {

struct SystemEvent {
  std::string type;
  int pad = 0;
  std::string description;
} systemEvent;
void FakeAsyncValue(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  char* key = ValueToAllocatedText(args[1]);
  const std::string name = key;
  MEM_FREE(key);
  if (name == "event_type") {
    AssignValueString(result, systemEvent.type.c_str());
  } else {
    result = MakeRealValue(systemEvent.pad);
  }
}
void FakeDescription(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueString(result, systemEvent.description.c_str());
}
void FakeHalfConnected(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(1); }

TEST_F(SystemControllerTest, TheConsoleFollowsTheNewestPadAndItsStyle) {
  // The map look-up serves other tests too: given back at the end.
  const int mapLookUp = GameFunctionLinks[FN_ds_map_find_value].index;
  PointLinkAt(FN_ds_map_find_value, "test_async_value", FakeAsyncValue, 2);
  PointLinkAt(FN_gamepad_get_description, "test_description", FakeDescription, 1);
  PointLinkAt(FN_switch_controller_joycon_left_connected, "test_half", FakeHalfConnected, 1);
  PointLinkAt(FN_switch_controller_joycon_right_connected, "test_half", FakeHalfConnected, 1);
  Instance self(system_);
  const struct {
    const char* name;
    double os;
    SystemEvent event;
    double padBefore, typeBefore;
    double padAfter, typeAfter, pairAfter;
  } cases[] = {
      {"the desktop leaves it to the begin step", 0, {"gamepad discovered", 1, "Pro Controller"}, 0, 1, 0, 1, 0},
      {"a new pro controller", 21, {"gamepad discovered", 1, "Pro Controller"}, 0, 1, 1, 2, 0},
      {"the active pair again: halves only", 21, {"gamepad discovered", 0, "Joy-Con"}, 0, 4, 0, 4, 1},
      {"a new pair", 21, {"gamepad discovered", 2, "Joy-Con"}, 0, 1, 2, 4, 1},
      {"an unknown pad keeps the style", 21, {"gamepad discovered", 3, "Arcade Stick"}, 0, 16, 3, 16, 0},
      {"a lost pad changes nothing", 21, {"gamepad lost", 1, "Pro Controller"}, 0, 2, 0, 2, 0},
      {"the active pair losing a half", 21, {"gamepad lost", 0, "Joy-Con"}, 0, 4, 0, 4, 1},
  };
  for (const auto& c : cases) {
    global[v::sys_os] = c.os;
    global[v::gamepadID] = c.padBefore;
    self[v::mType] = c.typeBefore;
    self[v::mJoyCons][0] = 0;
    self[v::mJoyCons][1] = 0;
    systemEvent = c.event;
    tsl_Object_ob_system_Other_75(system_, system_);
    EXPECT_EQ(Real(global[v::gamepadID]), c.padAfter) << c.name;
    EXPECT_EQ(Real(self[v::mType]), c.typeAfter) << c.name;
    EXPECT_EQ(Real(self[v::mJoyCons][1]), c.pairAfter) << c.name;
  }
  systemEvent = {"operation mode changed", 0, ""};
  tsl_Object_ob_system_Other_75(system_, system_);
  EXPECT_EQ(system_->alarms[7], 5);
  global[v::sys_os] = 0;
  GameFunctionLinks[FN_ds_map_find_value].index = mapLookUp;
}

}  // namespace

// ---------------------------------------------------------------------------
// Draw GUI Begin

namespace {

std::vector<double> fogSet;
double surfaceDrawEnabled = -1;
void FakeGetFog(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const double values[4] = {1, double(0x00FF00), 100, 900};
  AssignRealArray(result, 4, values);
}
void FakeSetFog(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  fogSet = {ValueToReal(args[0]), ValueToReal(args[1]), ValueToReal(args[2]), ValueToReal(args[3])};
}
void FakeSurfaceDrawEnable(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  surfaceDrawEnabled = ValueToReal(args[0]);
}

TEST_F(SystemControllerTest, TheGuiIsDrawnWithoutFogAndTheRuntimePresentsUnscaled) {
  PointLinkAt(FN_gpu_get_fog, "test_get_fog", FakeGetFog, 0);
  PointLinkAt(FN_gpu_set_fog, "test_set_fog", FakeSetFog, 4);
  PointLinkAt(FN_application_surface_draw_enable, "test_surface_draw_enable", FakeSurfaceDrawEnable, 1);
  Instance self(system_);
  self[v::sys_hdscaling] = 2;  // only 1 scales
  tsl_Object_ob_system_Draw_74(system_, system_);
  EXPECT_EQ(fogSet, (std::vector<double>{0, double(0x00FF00), 100, 900}));
  EXPECT_EQ(Real(self[v::fog][0]), 1) << "kept for Draw GUI End";
  EXPECT_EQ(surfaceDrawEnabled, 1);
}

}  // namespace

namespace {

TEST_F(TextBuildTest, NamesKeepTheirLettersWhereTheLanguageDoes) {
  Instance self(texts_);
  const struct {
    double language;
    const char* captain;
    const char* ai;
  } cases[] = {{0, "Captain", "V4-NTR-3L AI"}, {1, "Capitaine", "IA V4-NTR-3L"}, {2, "Captain", "V4-NTR-3L AI"},
               {3, "Капитан", "ИИ V4-NTR-3L"}};
  for (const auto& c : cases) {
    Build(c.language);
    EXPECT_EQ(Text(Value(self[v::char_name_captain])), c.captain) << c.language;
    EXPECT_EQ(Text(Value(self[v::char_name_ai])), c.ai) << c.language;
    // Call signs are never translated.
    EXPECT_EQ(Text(Value(self[v::char_name_vantrel])), "VANTREL_01") << c.language;
    EXPECT_EQ(Text(Value(self[v::char_name_noname])), "???") << c.language;
  }
  Build(5);
  EXPECT_EQ(Text(Value(self[v::prompt_press])), "[PRESS]");
  EXPECT_EQ(Text(Value(self[v::ttip_destroyenemies])), "敵を撃破");
}

}  // namespace
