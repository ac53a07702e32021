// The controller's drawing on the off-screen device: the pause pages'
// geometry, rows, values and option arrows, the defeat screen's menu, bar
// and tip, the developer log, the reticle, the GUI end's side strips, and
// the room picture's grading and sun pass through the game's own shaders. Sprites are 8 x 8 white squares (the
// letterbox bar 50 x 50) with the origin at the top left, drawn into a
// 960 x 540 surface and read back; the texts are logged where they were
// drawn, since glyph pixels say little.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_GPU.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/IO/Input.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/HudTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

constexpr int kSpriteCount = 1334;
constexpr int kWidth = 960, kHeight = 540;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kMissionRoom = 5;
constexpr double kPageY = 18 * 4.33;  // the small layout outside the menu room
constexpr double kX = kWidth / 2.0;

std::vector<datawriter::SpriteDescription> WhiteSprites() {
  std::vector<datawriter::SpriteDescription> sprites(kSpriteCount);
  for (int n = 0; n < kSpriteCount; ++n) {
    sprites[n].name = "spr_test_" + std::to_string(n);
    const int frames = n == 523 || n == 1279 ? 9 : n == 450 ? 11 : 1;
    // The letterbox bar is stretched across the window: 50 x 50 reaches it.
    // The desert's colour table fills its texture page, all white.
    const int size = n == 479 ? 50 : n == 1300 ? 62 : 8;
    for (int f = 0; f < frames; ++f) {
      sprites[n].frames.push_back(FilledImage(size, size, kOpaqueWhite, 0, 0, size - 1, size - 1));
    }
  }
  return sprites;
}

std::string Text(const ScriptValue& value) {
  char* text = ValueToAllocatedText(value);
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

struct DrawnText {
  double x, y;
  std::string text;
};
std::vector<DrawnText> texts;
void FakeText(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  texts.push_back({ValueToReal(args[0]), ValueToReal(args[1]), Text(args[2])});
}
std::vector<int> roomsVisited;
int restarts = 0;
void FakeRoomGoto(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  roomsVisited.push_back(KVGI32(args, 0));
}
void FakeRoomRestart(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { ++restarts; }
// Sounds play until the room ends.
void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const auto& played = hudtest::soundsPlayed;
  result = MakeRealValue(std::count(played.begin(), played.end(), KVGI32(args, 0)) > 0 ? 1 : 0);
}
TargetWorld* currentWorld = nullptr;
int scoreScreensMade = 0;
void FakeCreateDepth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ++scoreScreensMade;
  result = MakeRealValue(currentWorld->AddInstance(KVGI32(args, 3))->id);
}

class PauseScreenDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    hudtest::PrepareHudCode();
    // The device state calls the start-up registers, and the sound device.
    for (GameFunctionLink link : {FN_gpu_set_blendmode, FN_gpu_set_texfilter, FN_gpu_set_alphatestref,
                                  FN_audio_sound_pitch, FN_audio_pause_sync_group, FN_audio_resume_sync_group}) {
      PointLinkAt(link, "test_nothing", hudtest::FakeNothing, -1);
    }
    PointLinkAt(FN_draw_text_transformed, "test_text", FakeText, 6);
    PointLinkAt(FN_room_goto, "test_room_goto", FakeRoomGoto, 1);
    PointLinkAt(FN_room_restart, "test_room_restart", FakeRoomRestart, 0);
    PointLinkAt(FN_audio_is_playing, "test_is_playing", FakeIsPlaying, 1);
    PointLinkAt(FN_instance_create_depth, "test_create_depth", FakeCreateDepth, 4);
    texts.clear();
    roomsVisited.clear();
    restarts = 0;
    scoreScreensMade = 0;
    currentWorld = &world;
    DebugConsole = savedDebug_;  // script errors stop the program: let them be read
    OutputConsole = savedOutput_;
    NewDataFormat = true;
    LoadWrittenSprites(image_, WhiteSprites());
    for (auto [index, name] : {std::pair{47, "ob_system"}, {50, "ob_gameplay_gui"}, {76, "lang"},
                               {81, "ob_arcadescorescreen"}, {82, "ob_player"}, {271, "ob_defeat"}}) {
      world.AddObject(index, name);
    }
    system_ = world.AddInstance(47);
    texts_ = world.AddInstance(76);
    SetGlobals();
    SetTexts();
    surface_ = Surface_Create(kWidth, kHeight, -1);
    IO_Init();
    IO_StartStep();
    CurrentRoomIndex = kMissionRoom;
  }
  void TearDown() override {
    if (!IsSkipped()) {
      CurrentRoomIndex = 0;
      Sprite_ClearAll();
      TexturePage_ForgetChunks();
      NewDataFormat = false;
    }
    RuntimeDeviceTest::TearDown();
  }

  void SetGlobals() {
    Instance self(system_);
    global[v::window_width] = kWidth;
    global[v::window_height] = kHeight;
    global[v::gui_width] = kWidth;
    global[v::gui_height] = kHeight;
    global[v::gui_720p] = 0;
    global[v::font_text] = -1;
    global[v::font_header] = -1;
    global[v::dial_txt_size] = 1;
    global[v::dial_txt_size_alt1] = 1;
    global[v::sys_language] = 0;
    global[v::sys_os] = 0;
    global[v::sys_debug] = 0;
    global[v::sys_pad_vibration] = 0;
    global[v::controller] = "keyboard";
    global[v::sys_sfx_volume] = 1;
    global[v::current_mode_played] = 0;
    global[v::current_mission_played] = 1;
    global[v::pause_spr] = -1;
    global[v::loadout_unlocked] = 0;
    global[v::defeat_current_button] = 0;
    global[v::gamepadID] = 0;
    global[v::gamepad_select] = gp_face1;
    global[v::key_up] = "W";
    global[v::key_down] = "S";
    global[v::sys_showmode] = 0;
    global[v::defeat_sc_progress] = 0.5;
    global[v::last_hit_source] = "";
    for (Slot stat : {v::stat_rolls, v::stat_weapon, v::stat_weapon_charged}) global[stat] = 1;
    for (Slot timer : {v::rumbleMoveT, v::rumblePressT, v::rumbleHeartbeatT, v::rumbleUnlockT, v::rumbleTickT}) {
      global[timer] = 99999;
    }
    self[v::paused] = 0;
    self[v::pause_stage] = 0;
    self[v::pause_button_stage] = 0;
    self[v::pause_button_ymod] = 0;
    self[v::view_black] = 0;
    self[v::key_remapping_now] = 0;
    self[v::pad_remapping_now] = 0;
    self[v::col_remap] = -1;
    self[v::sys_hdscaling] = 0;
    self[v::devlog_timer] = 0;
    for (int n = 0; n <= 30; ++n) self[v::devlog_entry][n] = "";
    // The defeat screen's start values, as the controller's creation gives them.
    for (auto [slot, value] : {std::pair{v::def_button_lock, 3.0}, {v::defeat_button_pos, 0.0}, {v::retry_input, 0.0},
                               {v::retry_input_timer, -1.0}, {v::retry_input_timer_max, 15.0},
                               {v::arcade_defeat_timer, 50.0}, {v::death_progress_lerp, 0.0}, {v::death_bar_pos, 0.0},
                               {v::death_bar_alpha, 1.0}, {v::death_bar_expand, 0.0}, {v::death_bar_timer, 0.0},
                               {v::death_bar_skull_frame, 0.0}, {v::death_bar_audio_played, 0.0},
                               {v::death_bar_s_pitch, 1.0}, {v::death_bar_s_volume, 1.0}}) {
      self[slot] = value;
    }
    self[v::msg] = "";
    ResetSettings();
  }

  // Every setting the pages show at a plain value.
  void ResetSettings() {
    for (Slot slot : {v::sys_key_banktype, v::sys_mouse_relative, v::sys_pad_banktype, v::sys_key_type}) {
      global[slot] = 0;
    }
    for (Slot key : {v::key_thrust, v::key_aftrbrn, v::key_bankleft, v::key_bankright, v::key_minigun, v::key_weapon,
                     v::key_weaponalt, v::key_roll}) {
      global[key] = 65;
    }
    for (Slot button : {v::pad_thrust, v::pad_aftrbrn, v::pad_minigun, v::pad_weapon, v::pad_roll}) {
      global[button] = gp_face1;
    }
    for (Slot slot : {v::sys_fullscreen, v::sys_vsync, v::sys_effects, v::sys_camera_shake, v::disable_loadout_rotation,
                      v::sys_rank_display, v::sys_text_speed, v::sys_sfx_volume, v::sys_bgm_volume, v::sys_pad_deadzone,
                      v::sys_pad_vibration, v::sys_pad_invert, v::acc_invincibility, v::acc_evade_window,
                      v::acc_minigun_toggle, v::acc_thrust_toggle, v::acc_afterburner_toggle, v::acc_flashing,
                      v::acc_ui}) {
      global[slot] = 0;
    }
  }

  // The English texts the pages read.
  void SetTexts() {
    Instance lang(texts_);
    const char* page0[] = {"RESUME GAME", "SETTINGS", "RESTART", "ABANDON MISSION"};
    for (int i = 0; i < 4; ++i) lang[v::pause_button][0][i] = page0[i];
    for (int page = 1; page <= 7; ++page) {
      for (int i = 0; i < 16; ++i) {
        lang[v::pause_button][page][i] = ("P" + std::to_string(page) + "." + std::to_string(i)).c_str();
      }
    }
    const char* titles[] = {"PAUSED", "SETTINGS", "GAME SETTINGS", "KEYBOARD SETTINGS", "CONTROLLER SETTINGS",
                            "VIDEO SETTINGS", "AUDIO SETTINGS", "ACCESSIBILITY"};
    for (int page = 0; page < 8; ++page) lang[v::pause_title][0][page] = titles[page];
    lang[v::def_text_back_menu] = "BACK TO MENU";
    const std::pair<Slot, const char*> words[] = {
        {v::pause_on, "ON"}, {v::pause_off, "OFF"}, {v::pause_low, "LOW"}, {v::pause_high, "HIGH"},
        {v::pause_halfdmg, "HALF DAMAGE"}, {v::pause_nodamage, "NO DAMAGE"}, {v::pause_default, "DEFAULT"},
        {v::pause_highest, "HIGHEST"}, {v::none, "NONE"}, {v::pause_normal, "NORMAL"}, {v::pause_fast, "FAST"},
        {v::pause_always_on, "ALWAYS ON"}, {v::pause_keyboardonly, "KEYBOARD ONLY"},
        {v::pause_keyboardmouse, "MOUSE"}, {v::pause_trackball, "TRACKBALL"}, {v::pause_mouse, "-MOUSE-"},
        {v::pause_lmb, "-LMB-"}, {v::pause_rmb, "-RMB-"}, {v::pause_opt_arctype, "ARCADE TYPE"},
        {v::pause_opt_shootertype, "SHOOTER TYPE"}, {v::accessibility1, "LINE ONE"}, {v::accessibility2, "LINE TWO"},
        {v::def_text_retry, "RETRY"}, {v::oc_t_loadout, "LOADOUT"}, {v::def_text_back, "BACK"},
        {v::gameover_tip_roll, "tip roll"}, {v::gameover_tip_rockets, "tip rockets"},
        {v::gameover_tip_super, "tip super"}, {v::gameover_tip_collision, "tip collision"},
        {v::gameover_tip_sniper_bullet, "tip sniper"}, {v::gameover_tip_bullet, "tip bullet"},
        {v::gameover_tip_explosion, "tip explosion"}, {v::gameover_tip_loadout, "tip loadout"},
        {v::gameover_tip_rollspeed, "tip rollspeed"}, {v::gameover_tip_afterburnervector, "tip afterburner"}};
    for (const auto& [slot, text] : words) lang[slot] = text;
    lang[v::language][0] = "English";
  }

  // One Draw GUI event into the test surface.
  void DrawGui() {
    texts.clear();
    EXPECT_TRUE(Surface_SetTarget(0, surface_));
    Clear(0xFF808080u);
    tsl_Object_ob_system_Draw_64(system_, system_);
    pixels_ = ReadTarget();
    Surface_ResetTarget();
  }
  // One frame of the defeat screen: input first, as the step would see it.
  void DefeatFrame(int key = 0) {
    if (key != 0) IO_OnKeyDown(key, false);
    IO_StartStep();
    DrawGui();
    if (key != 0) {
      IO_OnKeyUp(key);
      IO_StartStep();
    }
  }
  uint32_t PixelAt(double x, double y) const { return pixels_[size_t(y) * kWidth + size_t(x)]; }
  bool WhiteAt(double x, double y) const { return PixelAt(x, y) == kOpaqueWhite; }

  // The texts drawn on one row line, left to right.
  std::vector<std::string> TextsAt(double y, double fromX = -1e9) const {
    std::vector<DrawnText> row;
    for (const DrawnText& t : texts) {
      if (std::abs(t.y - y) < 1e-6 && t.x > fromX) row.push_back(t);
    }
    std::stable_sort(row.begin(), row.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    std::vector<std::string> words;
    for (const DrawnText& t : row) words.push_back(t.text);
    return words;
  }
  void OpenPage(int page, int row) {
    Instance self(system_);
    self[v::paused] = 1;
    self[v::pause_stage] = page;
    self[v::pause_button_stage] = row;
    self[v::pause_button_ymod] = 18 * row;  // settled on the row
  }
  double Var(Slot slot) { return Instance(system_)[slot].Real(); }
  static double RowY(int row) { return kPageY + (row + 2) * 18; }

  TargetWorld world;
  std::vector<uint8_t> image_;
  CInstance* system_ = nullptr;
  CInstance* texts_ = nullptr;
  int32_t surface_ = -1;
  std::vector<uint32_t> pixels_;
};

TEST_F(PauseScreenDrawTest, TheLayoutFollowsTheGuiSizeAndTheMenuRoom) {
  const struct {
    bool large;
    int room, page;
    double yOff, bar, longBar, patch, arrow, gap, page0Y, page1Y, page3Y, backdrop;
  } cases[] = {
      {false, kMissionRoom, 0, 18, 442, 443, 448, 8, 6, 18 * 4.33, 18 * 4.33, 18 * 4.33, 0.8},
      {true, kMissionRoom, 7, 34, 445, 446, 449, 16, 12, 34 * 2.66, 34 * 2.66, 34 * 2.66, 1},
      {true, 9, 3, 34, 445, 446, 449, 16, 12, 0, 270 + 34, 270 - 4 * 34, 1},
      {false, 9, 3, 18, 442, 443, 448, 8, 6, 0, 270 + 3 * 18, 270 + 18, 0.8},
  };
  for (const auto& c : cases) {
    global[v::gui_720p] = c.large;
    CurrentRoomIndex = c.room;
    Instance self(system_);
    self[v::pause_stage] = c.page;
    DrawGui();
    const std::string name = "720p " + std::to_string(c.large) + " room " + std::to_string(c.room);
    EXPECT_EQ(Var(v::y_off), c.yOff) << name;
    EXPECT_EQ(Var(v::u_pause_button), c.bar) << name;
    EXPECT_EQ(Var(v::u_pause_button_long), c.longBar) << name;
    EXPECT_EQ(Var(v::u_pause_button_patch), c.patch) << name;
    EXPECT_EQ(Var(v::opt_arrow_size), c.arrow) << name;
    EXPECT_EQ(Var(v::opt_arrow_off), c.gap) << name;
    EXPECT_NEAR(self[v::pause_stage_y][0].Real(), c.page0Y, 1e-9) << name;
    EXPECT_NEAR(self[v::pause_stage_y][1].Real(), c.page1Y, 1e-9) << name;
    EXPECT_NEAR(self[v::pause_stage_y][3].Real(), c.page3Y, 1e-9) << name;
    EXPECT_EQ(Var(v::pause_bg_alpha), c.backdrop) << name;
    EXPECT_TRUE(texts.empty()) << "nothing is drawn while not paused";
  }
}

TEST_F(PauseScreenDrawTest, TheMainPageShowsItsRowsByRoomAndTheBarOnTheSelectedRow) {
  for (int room : {kMissionRoom, 1}) {
    CurrentRoomIndex = room;
    OpenPage(0, 2);
    DrawGui();
    std::vector<std::string> rows;
    for (int row = 0; row < 4; ++row) {
      for (const std::string& text : TextsAt(RowY(row))) rows.push_back(text);
    }
    const std::vector<std::string> expected =
        room == 1 ? std::vector<std::string>{"RESUME GAME", "SETTINGS", "BACK TO MENU"}
                  : std::vector<std::string>{"RESUME GAME", "RESTART", "SETTINGS", "ABANDON MISSION"};
    EXPECT_EQ(rows, expected) << "room " << room;
    EXPECT_EQ(TextsAt(kPageY), (std::vector<std::string>{"PAUSED"}));
    // The bar's sprite lies on row 2; the rest of the screen is dimmed.
    EXPECT_TRUE(WhiteAt(kX + 3, RowY(2) + 3)) << "room " << room;
    EXPECT_FALSE(WhiteAt(kX + 3, RowY(0) + 3));
    EXPECT_LT(PixelAt(20, 200) & 0xFF, 0x40u) << "the backdrop dims the picture";
  }
}

TEST_F(PauseScreenDrawTest, TheGamesOwnTextsFillThePagesAndTheLoadingIndicator) {
  global[v::sys_language] = 0;
  tsl_Object_lang_Other_10(texts_, texts_);  // the English build
  global[v::font_text] = -1;  // the build names the game's fonts; the test has the runtime's
  global[v::font_header] = -1;
  OpenPage(0, 0);
  DrawGui();
  std::vector<std::string> rows;
  for (int row = 0; row < 4; ++row) {
    for (const std::string& text : TextsAt(RowY(row))) rows.push_back(text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"RESUME GAME", "RESTART", "SETTINGS", "ABANDON MISSION"}));
  EXPECT_EQ(TextsAt(kPageY), (std::vector<std::string>{"PAUSED"}));
  global[v::sys_fullscreen] = -1;
  OpenPage(5, 4);
  DrawGui();
  EXPECT_EQ(TextsAt(RowY(0)), (std::vector<std::string>{"FULLSCREEN", "OFF (720p)"}));
  EXPECT_EQ(TextsAt(kPageY), (std::vector<std::string>{"VIDEO SETTINGS"}));

  Instance{system_}[v::paused] = 0;
  CurrentRoomIndex = 0;
  DrawGui();
  EXPECT_EQ(TextsAt(kHeight - 40), (std::vector<std::string>{"LOADING"}));
  EXPECT_TRUE(WhiteAt(kWidth - 60 + 2, kHeight - 40 + 2)) << "the loading sprite";
}

TEST_F(PauseScreenDrawTest, TheSettingsPagesShowTheCurrentValues) {
  const struct {
    const char* name;
    int page, row;
    std::vector<std::pair<Slot, double>> globals;
    std::vector<std::string> values;  // the texts right of the middle on that row
  } cases[] = {
      {"window 1080p", 5, 0, {{v::sys_fullscreen, -2}}, {"OFF (1080p)"}},
      {"full screen", 5, 0, {{v::sys_fullscreen, 1}}, {"ON"}},
      {"effects the file alone can give", 5, 2, {{v::sys_effects, 1}}, {}},
      {"camera shake 0.3", 2, 2, {{v::sys_camera_shake, 0.3}}, {"30%"}},
      {"rotation fully on", 2, 3, {{v::disable_loadout_rotation, 0}}, {"100%"}},
      {"rank always on", 2, 4, {{v::sys_rank_display, 2}}, {"ALWAYS ON"}},
      {"effects volume at a half step", 6, 0, {{v::sys_sfx_volume, 0.125}}, {"12%"}},
      {"music at a twentieth", 6, 1, {{v::sys_bgm_volume, 0.025}}, {"5%"}},
      {"dead zone after five steps up", 4, 2, {{v::sys_pad_deadzone, 0.3 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1}}, {"80%"}},
      {"half a vibration", 4, 0, {{v::sys_pad_vibration, 0.5}}, {}},
      {"half an inversion", 4, 3, {{v::sys_pad_invert, 0.5}}, {"OFF"}},
      {"pad thrust", 4, 4, {{v::pad_thrust, gp_shoulderrb}}, {"RT"}},
      {"trackball", 3, 1, {{v::sys_key_banktype, 1}, {v::sys_mouse_relative, 1}}, {"TRACKBALL"}},
      {"mouse steering banks", 3, 4, {{v::sys_key_banktype, 1}}, {"-MOUSE-"}},
      {"mouse steering weapon", 3, 7, {{v::sys_key_banktype, 1}, {v::key_weaponalt, 90}}, {"Z"}},
      {"keyboard steering roll unbound", 3, 8, {{v::sys_key_banktype, 0}, {v::key_roll, 32000}}, {"NONE"}},
      {"odd steering keeps the thrust key", 3, 2, {{v::sys_key_banktype, 2}, {v::key_thrust, 87}}, {"W"}},
      {"odd steering hides the bank", 3, 4, {{v::sys_key_banktype, 2}}, {}},
      {"no evade window", 7, 1, {{v::acc_evade_window, 3}}, {"NONE"}},
      {"invincibility the file alone can give", 7, 0, {{v::acc_invincibility, 3}}, {}},
  };
  for (const auto& c : cases) {
    ResetSettings();
    for (const auto& [slot, value] : c.globals) global[slot] = value;
    OpenPage(c.page, 10);  // the cursor on no value row, so no value moves for its arrows
    DrawGui();
    EXPECT_EQ(TextsAt(RowY(c.row), kX), c.values) << c.name;
  }
}

TEST_F(PauseScreenDrawTest, TheBackdropDimsTheCapturedPictureOrBlacksItOut) {
  // Red at (500, 300) after the dimming and the purple tint, whose alpha
  // there is 0.2 x (1 - 300 / 540).
  const double tint = 0.2 * (1 - 300.0 / 540);
  const struct {
    const char* name;
    double picture, viewBlack, red;
  } cases[] = {
      {"captured picture", 10, 0, 255 * 0.2 * (1 - tint) + 60 * tint},
      {"no picture: the room shows through", -1, 0, 128 * 0.2 * (1 - tint) + 60 * tint},
      {"a picture that is gone", 5000, 0, 128 * 0.2 * (1 - tint) + 60 * tint},
      {"blacked out", 10, 1, 60 * tint},
  };
  for (const auto& c : cases) {
    global[v::pause_spr] = c.picture;
    Instance{system_}[v::view_black] = c.viewBlack;
    OpenPage(0, 0);
    DrawGui();
    EXPECT_NEAR(double(PixelAt(500, 300) & 0xFF), c.red, 2.5) << c.name;
  }
  // The HUD's letterbox bars lie under the dimming, at the top edge and
  // from 100 px above the bottom (at a 540 px high window), while it shows them.
  global[v::pause_spr] = -1;
  Instance{system_}[v::view_black] = 0;
  Instance hud(world.AddInstance(50));
  hud[v::cinematic_border_ymod] = 0;
  for (double border : {0.0, 1.0}) {
    hud[v::draw_border] = border;
    DrawGui();
    const double bar = border ? 255 : 128;
    EXPECT_NEAR(double(PixelAt(500, 2) & 0xFF), bar * 0.2 * 0.8 + 60 * 0.2, 2.5) << border;
    EXPECT_NEAR(double(PixelAt(500, 443) & 0xFF), bar * 0.2 * (1 - 0.2 * 97 / 540) + 60 * 0.2 * 97 / 540, 2.5)
        << border;
  }
}

TEST_F(PauseScreenDrawTest, TheBannerNamesTheMissionOrTheArcadeWhileTheHudIsThere) {
  Instance lang(texts_);
  lang[v::mission_name][0][1] = "OP 01: DISPOSAL ORBIT";
  lang[v::mission_goal][0][1] = "Defeat boss";
  lang[v::arcade_mode] = "ARCADE MODE";
  lang[v::arcade_mode_goal] = "Get high score";
  const double nameY = kHeight * 0.87 - 2, goalY = kHeight * 0.92 - 2;
  OpenPage(0, 0);
  DrawGui();
  EXPECT_TRUE(TextsAt(nameY).empty()) << "no HUD, no banner";
  Instance{world.AddInstance(50)}[v::draw_border] = 0;
  for (double mode : {0.0, 2.0}) {
    global[v::current_mode_played] = mode;
    DrawGui();
    const bool arcade = mode == 2;
    EXPECT_EQ(TextsAt(nameY), (std::vector<std::string>{arcade ? "ARCADE MODE" : "OP 01: DISPOSAL ORBIT"}));
    EXPECT_EQ(TextsAt(goalY), (std::vector<std::string>{arcade ? "Get high score" : "Defeat boss"}));
  }
}

TEST_F(PauseScreenDrawTest, ArcadeUpgradesLineUpFromTheRightInTheArcadeRoom) {
  Frame frame("tsl_test", system_, system_);
  global[v::arcade_upgrade_stack] = ds_list_create();
  global[v::arcade_upgrade_color] = ds_list_create();
  for (int n = 0; n < 2; ++n) {
    ds_list_add(global[v::arcade_upgrade_stack], 10);
    ds_list_add(global[v::arcade_upgrade_color], c_white);
  }
  global[v::current_mode_played] = 2;
  // 8 px icons with 4 px gaps, the first taken one gap inside 0.96 of the width.
  const double firstX = 0.96 * kWidth - 4 - 4, secondX = firstX - 12, y = 0.91 * kHeight - 4;
  for (int room : {kMissionRoom, 18}) {
    CurrentRoomIndex = room;
    OpenPage(0, 0);
    DrawGui();
    const bool shown = room == 18;
    EXPECT_EQ((PixelAt(firstX + 2, y + 2) & 0xFF) > 150, shown) << room;
    EXPECT_EQ((PixelAt(secondX + 2, y + 2) & 0xFF) > 150, shown) << room;
    EXPECT_LT(PixelAt(secondX - 6, y + 2) & 0xFF, 60u) << "two icons only";
  }
  ds_list_destroy(global[v::arcade_upgrade_stack]);
  ds_list_destroy(global[v::arcade_upgrade_color]);
}

TEST_F(PauseScreenDrawTest, AccessibilityDefaultsAndTheGreyLinesBelowBack) {
  const std::pair<Slot, double> defaults[] = {{v::acc_invincibility, 0}, {v::acc_evade_window, 0},
                                              {v::acc_minigun_toggle, 0}, {v::acc_thrust_toggle, 0},
                                              {v::acc_afterburner_toggle, 0}, {v::acc_flashing, 1}, {v::acc_ui, 1}};
  for (const auto& [slot, value] : defaults) global[slot] = value;
  OpenPage(7, 8);
  DrawGui();
  std::vector<std::string> values;
  for (int row = 0; row < 7; ++row) {
    for (const std::string& text : TextsAt(RowY(row), kX)) values.push_back(text);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"OFF", "DEFAULT", "OFF", "OFF", "OFF", "ON", "ON"}));
  EXPECT_EQ(TextsAt(RowY(8)), (std::vector<std::string>{"P7.8"}));
  EXPECT_EQ(TextsAt(RowY(10)), (std::vector<std::string>{"LINE ONE"}));
  EXPECT_EQ(TextsAt(RowY(11)), (std::vector<std::string>{"LINE TWO"}));
  EXPECT_LT(PixelAt(20, 500) & 0xFF, 0x10u) << "an opaque backdrop hides the picture";
}

TEST_F(PauseScreenDrawTest, TheSelectedValueMovesRightBetweenTwoArrows) {
  global[v::sys_effects] = 2;
  global[v::sys_vsync] = 1;
  OpenPage(5, 2);
  DrawGui();
  // Selected: the value 8 + 6 further right, a left arrow with its tip at
  // X + 10 and a right arrow past the text.
  ASSERT_EQ(TextsAt(RowY(2), kX).size(), 1u);
  bool movedRight = false;
  for (const DrawnText& t : texts) movedRight |= t.text == "HIGH" && t.x == kX + 10 + 8 + 6;
  EXPECT_TRUE(movedRight);
  EXPECT_TRUE(WhiteAt(kX + 10 + 6, RowY(2) - 1)) << "left arrow";
  // Not selected: the value at X + 10 and no arrow.
  bool inPlace = false;
  for (const DrawnText& t : texts) inPlace |= t.text == "ON" && t.x == kX + 10;
  EXPECT_TRUE(inPlace);
  EXPECT_FALSE(WhiteAt(kX + 10 + 6, RowY(1) - 1)) << "no arrow on an unselected row";
}

TEST_F(PauseScreenDrawTest, AKeyRebindingCoversTheRowWithABlinkingMarker) {
  Instance self(system_);
  OpenPage(3, 3);
  self[v::key_remapping_now] = 2;
  DrawGui();
  EXPECT_EQ(TextsAt(RowY(3), kX), (std::vector<std::string>{"A", "_"})) << "the key name, then the marker over it";
  EXPECT_TRUE(WhiteAt(kX + 10 + 2, RowY(3) + 2)) << "the patch over the key name";
  self[v::key_remapping_now] = 0;
  DrawGui();
  EXPECT_EQ(TextsAt(RowY(3), kX), (std::vector<std::string>{"A"}));
}

// ---------------------------------------------------------------------------
// Defeat screen

class DefeatScreenDrawTest : public PauseScreenDrawTest {
 protected:
  void SetUp() override {
    PauseScreenDrawTest::SetUp();
    if (IsSkipped()) return;
    defeat_ = world.AddInstance(271);
    Instance screen(defeat_);
    screen[v::spr] = 7;
    screen[v::sprite_idle] = 7;  // idle from the first frame
    screen[v::message_draw] = "Pilot K.I.A.";
    screen[v::msg_chosen] = 0;
  }
  CInstance* defeat_ = nullptr;
};

TEST_F(DefeatScreenDrawTest, ConfirmActsOnTheThirdIdleFrameAndUpFromRetrySelectsBack) {
  Instance screen(defeat_);
  screen[v::sprite_idle] = 8;  // still entering: the lock holds
  for (int frame = 0; frame < 5; ++frame) DefeatFrame(vk_enter);
  EXPECT_EQ(restarts, 0);
  screen[v::sprite_idle] = 7;
  DefeatFrame(vk_enter);
  DefeatFrame(vk_enter);
  EXPECT_EQ(restarts, 0) << "not on the first two idle frames";
  DefeatFrame(vk_enter);
  EXPECT_EQ(restarts, 1);

  // Two buttons: up from RETRY wraps to BACK, whose bar slides to the second place.
  DefeatFrame(vk_up);
  EXPECT_EQ(global[v::defeat_current_button].Real(), 1);
  for (int frame = 0; frame < 30; ++frame) DefeatFrame();
  EXPECT_NEAR(Var(v::defeat_button_pos), kHeight / 2.0 + 165, 1e-3);
  EXPECT_TRUE(WhiteAt(kX + 2, kHeight / 2.0 + 165 + 2)) << "the bar under BACK";
  DefeatFrame(vk_space);
  EXPECT_EQ(roomsVisited, (std::vector<int>{1}));
  EXPECT_EQ(TextsAt(kHeight / 2.0 + 165), (std::vector<std::string>{"BACK"}));
}

TEST_F(DefeatScreenDrawTest, EachButtonLeadsToItsRoom) {
  const struct {
    const char* name;
    int room;
    bool loadout, showcase;
    std::vector<int> keys;  // before the confirm
    int restarts;
    std::vector<int> rooms;
    bool backShown;
  } cases[] = {
      {"retry", kMissionRoom, true, false, {}, 1, {}, true},
      {"loadout", kMissionRoom, true, false, {vk_down}, 0, {2}, true},
      {"back, three buttons, up from retry", kMissionRoom, true, false, {vk_up}, 0, {1}, true},
      {"back in a showcase build", kMissionRoom, false, true, {'S'}, 0, {9}, true},
      {"the room without a way back", 25, false, false, {vk_up, vk_down}, 1, {}, false},
  };
  for (const auto& c : cases) {
    CurrentRoomIndex = c.room;
    global[v::loadout_unlocked] = c.loadout;
    global[v::sys_showmode] = c.showcase;
    global[v::defeat_current_button] = 0;
    global[v::bgm_takeoff_mod] = 1;
    Instance{system_}[v::def_button_lock] = 0;
    restarts = 0;
    roomsVisited.clear();
    hudtest::soundsPlayed.clear();
    for (int key : c.keys) DefeatFrame(key);
    DefeatFrame(vk_enter);
    EXPECT_EQ(restarts, c.restarts) << c.name;
    EXPECT_EQ(roomsVisited, c.rooms) << c.name;
    const auto moves = std::count(hudtest::soundsPlayed.begin(), hudtest::soundsPlayed.end(), 43);
    EXPECT_EQ(moves, c.room == 25 ? 0 : long(c.keys.size())) << c.name << ": no move sound where nothing moves";
    if (c.rooms == std::vector<int>{2}) EXPECT_EQ(global[v::bgm_takeoff_mod].Real(), 0) << c.name;
    const double backY = kHeight / 2.0 + (c.loadout ? 185 : 165);
    EXPECT_EQ(TextsAt(backY) == std::vector<std::string>{"BACK"}, c.backShown) << c.name;
  }
}

TEST_F(DefeatScreenDrawTest, TheArcadeShowsNoMenuAndMakesTheScoreScreenOnceOnItsFiftiethFrame) {
  global[v::current_mode_played] = 2;
  int madeOnFrame = 0;
  for (int frame = 1; frame <= 80; ++frame) {
    DefeatFrame(frame % 3 == 0 ? vk_enter : 0);
    if (madeOnFrame == 0 && scoreScreensMade > 0) madeOnFrame = frame;
  }
  EXPECT_EQ(madeOnFrame, 50);
  EXPECT_EQ(scoreScreensMade, 1);
  EXPECT_EQ(std::count(hudtest::soundsPlayed.begin(), hudtest::soundsPlayed.end(), 141), 1);
  EXPECT_EQ(restarts, 0) << "no buttons take input";
  EXPECT_TRUE(TextsAt(kHeight / 2.0 + 145).empty());
}

TEST_F(DefeatScreenDrawTest, TheBarStopsOnItsEightyFifthFrameAndTheSkullComes) {
  int stoppedOnFrame = 0;
  for (int frame = 1; frame <= 140; ++frame) {
    DefeatFrame();
    if (stoppedOnFrame == 0 && Var(v::death_bar_audio_played) == 1) stoppedOnFrame = frame;
  }
  EXPECT_EQ(stoppedOnFrame, 85);
  EXPECT_EQ(std::count(hudtest::soundsPlayed.begin(), hudtest::soundsPlayed.end(), 4), 1) << "the loop starts once";
  const double marker = kX - 130 + 260 * 0.5;
  EXPECT_NEAR(Var(v::death_bar_pos), marker, 0.5);
  EXPECT_NEAR(Var(v::death_bar_expand), 17, 0.5);
  EXPECT_EQ(std::floor(Var(v::death_bar_skull_frame)), 8);
  const double barY = std::round(kHeight * 0.666);
  EXPECT_TRUE(WhiteAt(kX - 100, barY)) << "the thick part behind the marker";
  EXPECT_FALSE(WhiteAt(marker - 15, barY - 1)) << "the gap around the marker";
  EXPECT_TRUE(WhiteAt(marker + 2, barY + 2)) << "the skull in the gap";
}

TEST_F(DefeatScreenDrawTest, AtEitherEndTheThickPartIsAllOrNothing) {
  const double barY = std::round(kHeight * 0.666);
  for (double share : {0.0, 1.0}) {
    global[v::defeat_sc_progress] = share;
    Instance self(system_);
    for (auto [slot, value] : {std::pair{v::death_progress_lerp, 0.0}, {v::death_bar_alpha, 1.0},
                               {v::death_bar_expand, 0.0}, {v::death_bar_timer, 0.0}}) {
      self[slot] = value;
    }
    for (int frame = 0; frame < 140; ++frame) DefeatFrame();
    const double marker = kX - 130 + 260 * share;
    EXPECT_NEAR(Var(v::death_bar_pos), marker, 0.5) << share;
    // The thick part's top row, away from the skull drawn below the line.
    EXPECT_EQ(WhiteAt(kX, barY - 2), share == 1) << share;
    EXPECT_FALSE(WhiteAt(marker - 12, barY - 2)) << "the gap at " << share;
  }
}

TEST_F(DefeatScreenDrawTest, TheTipComesFromWhatThePlayerDidAndStays) {
  const struct {
    const char* name;
    double rolls;
    const char* lastHit;
    std::set<std::string> tips;
  } cases[] = {
      {"never rolled, hit by a wing", 0, "collision", {"tip roll", "tip collision"}},
      {"did everything, hit by a laser", 3, "laser", {"tip loadout", "tip rollspeed", "tip afterburner"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> seen;
    for (int attempt = 0; attempt < 40; ++attempt) {
      global[v::stat_rolls] = c.rolls;
      global[v::last_hit_source] = c.lastHit;
      Instance{defeat_}[v::msg_chosen] = 0;
      DefeatFrame();
      const std::string tip = Text(Value(Instance(system_)[v::msg]).Raw());
      seen.insert(tip);
      DefeatFrame();
      EXPECT_EQ(Text(Value(Instance(system_)[v::msg]).Raw()), tip) << "chosen once per screen";
      EXPECT_EQ(TextsAt(std::round(kHeight * 0.9)), (std::vector<std::string>{tip}));
    }
    EXPECT_EQ(seen, c.tips) << c.name;
  }
}

TEST_F(PauseScreenDrawTest, TheJetsControlsAreCountedAndRumbleWaitsForAPad) {
  CInstance* jet = world.AddInstance(82);
  Instance player(jet);
  for (Slot tip : {v::tip_roll, v::tip_weapon, v::tip_weapon_charged, v::tip_afterburn, v::tip_shoot}) player[tip] = 0;
  const std::pair<Slot, Slot> counters[] = {{v::stat_rolls, v::total_stat_rolls},
                                            {v::stat_shots, v::total_stat_shots},
                                            {v::stat_afterburn_seconds, v::total_stat_afterburn_seconds},
                                            {v::stat_weapon, v::total_stat_weapon}};
  for (const auto& [mission, total] : counters) {
    global[mission] = 0;
    global[total] = 10;
  }
  const double speed = Instance(system_)[v::room_speed].Real();
  ASSERT_GT(speed, 0);
  player[v::tip_afterburn] = 1;
  for (int frame = 0; frame < int(speed); ++frame) DrawGui();
  player[v::tip_afterburn] = 0;
  player[v::tip_shoot] = 1;
  player[v::tip_roll] = 1;
  DrawGui();
  EXPECT_NEAR(global[v::stat_afterburn_seconds].Real(), 1, 1e-9) << "a second of afterburner";
  EXPECT_NEAR(global[v::total_stat_afterburn_seconds].Real(), 11, 1e-9);
  EXPECT_EQ(global[v::stat_shots].Real(), 1);
  EXPECT_EQ(global[v::total_stat_rolls].Real(), 11);
  EXPECT_EQ(global[v::stat_weapon].Real(), 0);

  // Playing on the keyboard, a rumble request is dropped at once.
  global[v::sys_pad_vibration] = 1;
  global[v::rumbleMoveT] = 0;
  DrawGui();
  EXPECT_EQ(global[v::rumbleMoveT].Real(), 99999);
  global[v::controller] = "gamepad";
  global[v::rumbleMoveT] = 0;
  DrawGui();
  EXPECT_EQ(global[v::rumbleMoveT].Real(), 1) << "a pad plays it one frame on";
}

void FakeFogOff(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const double values[4] = {0, 0, 0, 0};
  AssignRealArray(result, 4, values);
}

TEST_F(PauseScreenDrawTest, AWideDisplayGetsSideStripsInTheirColourAtTheGuiEnd) {
  PointLinkAt(FN_gpu_get_fog, "test_fog_off", FakeFogOff, 0);
  PointLinkAt(FN_gpu_set_fog, "test_nothing", hudtest::FakeNothing, -1);
  Instance self(system_);
  for (int n = 0; n < 4; ++n) self[v::fog][n] = 0;
  global[v::display_height] = kHeight;
  global[v::ultrawide_w] = 2560;
  self[v::ultrawide_col] = 255;  // red
  for (double wide : {0.0, 1.0}) {
    global[v::ultrawide] = wide;
    EXPECT_TRUE(Surface_SetTarget(0, surface_));
    Clear(0xFF808080u);
    tsl_Object_ob_system_Draw_75(system_, system_);
    pixels_ = ReadTarget();
    Surface_ResetTarget();
    // The right strip reaches one pixel into the GUI's last column.
    EXPECT_EQ(PixelAt(kWidth - 1, 100), wide ? 0xFF0000FFu : 0xFF808080u) << wide;
    EXPECT_EQ(PixelAt(kWidth - 2, 100), 0xFF808080u) << wide;
  }
}

// ---------------------------------------------------------------------------
// Screen passes

// The room picture graded by the controller's Draw event: a grey
// application surface, the view over all of it, no weather.
class ScreenPassDrawTest : public PauseScreenDrawTest {
 protected:
  void SetUp() override {
    PauseScreenDrawTest::SetUp();
    if (IsSkipped()) return;
    // The blend modes and the game's shaders, which the start-up provides.
    int index = -1;
    if (!FindFunctionIndex("gpu_set_blendmode", &index)) RegisterD3DFunctions();
    FindFunctionIndex("gpu_set_blendmode", &index);
    GameFunctionLinks[FN_gpu_set_blendmode].index = index;
    std::ifstream file(std::filesystem::path(GAME_BUILD_DIR) / "data.win", std::ios::binary);
    dataFile_.assign(std::istreambuf_iterator<char>(file), {});
    const auto shaders = fixtures::FindChunk(dataFile_, "SHDR");
    ASSERT_TRUE(shaders.has_value());
    ASSERT_TRUE(Shader_LoadAll(dataFile_.data() + shaders->payloadOffset, shaders->payloadLength, dataFile_.data(),
                               dataFile_.size()));
    Instance self(system_);
    self[v::lut_sampler] = shader_get_sampler_index(13, "s_Lut");
    const std::pair<Slot, const char*> sunUniforms[] = {{v::sun_aspect_u, "u_aspect"}, {v::sun_pos_u, "u_sunpos"},
                                                        {v::sun_posy_u, "u_sunpos_y"}, {v::sun_time_u, "u_time"},
                                                        {v::sun_alpha_u, "u_alpha"}, {v::sun_amplify_u, "u_amplify"}};
    for (const auto& [handle, name] : sunUniforms) self[handle] = shader_get_uniform(23, name);
    self[v::sun_pos] = 0;  // the creation's start values
    self[v::sun_posy] = 0;
    self[v::app_surface] = -4;
    app_ = Surface_Create(kWidth, kHeight, -1);
    saved_ = ApplicationSurface;
    ApplicationSurface.id = app_;
    ApplicationSurface.width = kWidth;
    ApplicationSurface.height = kHeight;
    global[v::sys_shaders] = 1;
    global[v::lut_override] = "neutral";
    global[v::use_weather_ini] = -1;
    for (Slot flag : {v::rain_shader, v::mist_shader, v::sun_shader, v::snow_shader}) global[flag] = 0;
    global[v::xview] = 0;
    global[v::yview] = 0;
    global[v::wview] = kWidth;
    global[v::hview] = kHeight;
  }
  void TearDown() override {
    if (!IsSkipped()) {
      ApplicationSurface = saved_;
      Shader_DeleteAll();
      Shader_DeleteAllPrograms();
    }
    PauseScreenDrawTest::TearDown();
  }
  // The red of the picture's middle after one Draw event.
  double DrawRoom() {
    EXPECT_TRUE(Surface_SetTarget(0, app_));
    Clear(0xFF646464u);
    tsl_Object_ob_system_Draw_0(system_, system_);
    const std::vector<uint32_t> pixels = ReadTarget();
    Surface_ResetTarget();
    return double(pixels[size_t(300) * kWidth + 500] & 0xFF);
  }

  std::vector<uint8_t> dataFile_;
  int32_t app_ = -1;
  ApplicationSurfaceState saved_;
};

TEST_F(ScreenPassDrawTest, ThePictureIsGradedThroughItsLocationsTableOrBrightenedAtDusk) {
  const struct {
    const char* location;
    double shaders, red;
  } cases[] = {
      {"favela", 1, 100},       // no table: unchanged
      {"desert", 1, 255},       // through the (all white) desert table
      {"desert", 0, 100},       // shaders off: nothing is drawn
      {"dusk", 1, 100 * 1.25},  // a quarter of itself added
  };
  for (const auto& c : cases) {
    global[v::location] = c.location;
    global[v::sys_shaders] = c.shaders;
    EXPECT_NEAR(DrawRoom(), c.red, 2) << c.location << " shaders " << c.shaders;
  }
  EXPECT_TRUE(Surface_Exists(int32_t(Instance(system_)[v::app_surface].Real()))) << "kept for the next frame";
}

TEST_F(ScreenPassDrawTest, TheWorkSurfaceFollowsTheApplicationSurfacesSize) {
  global[v::location] = "desert";
  DrawRoom();
  Instance self(system_);
  const int32_t first = int32_t(self[v::app_surface].Real());
  EXPECT_EQ(Surface_GetWidth(first), kWidth);
  DrawRoom();
  EXPECT_EQ(int32_t(self[v::app_surface].Real()), first) << "kept while the size holds";
  // The window shrinks: the application surface is made again, smaller.
  const int32_t smaller = Surface_Create(kWidth / 2, kHeight / 2, -1);
  ApplicationSurface.id = smaller;
  ApplicationSurface.width = kWidth / 2;
  ApplicationSurface.height = kHeight / 2;
  EXPECT_TRUE(Surface_SetTarget(0, smaller));
  tsl_Object_ob_system_Draw_0(system_, system_);
  Surface_ResetTarget();
  const int32_t second = int32_t(self[v::app_surface].Real());
  EXPECT_EQ(Surface_GetWidth(second), kWidth / 2);
  EXPECT_EQ(Surface_GetHeight(second), kHeight / 2);
  if (second != first) EXPECT_FALSE(Surface_Exists(first)) << "the old work surface is freed";
}

TEST_F(ScreenPassDrawTest, AForcedSunGlaresInAnyRoomAndTheMenuRoomsCircleIt) {
  global[v::location] = "favela";
  global[v::use_weather_ini] = 3;
  Instance self(system_);
  self[v::sun_timer] = 0;
  self[v::sun_move_timer] = 0;
  DrawRoom();
  EXPECT_NEAR(self[v::sun_timer].Real(), 0.0025, 1e-12) << "the sun pass ran";
  EXPECT_EQ(self[v::sun_alpha].Real(), 0.6);
  global[v::use_weather_ini] = -1;
  global[v::sun_shader] = 0;
  CurrentRoomIndex = 12;
  EXPECT_TRUE(Surface_SetTarget(0, app_));
  for (int frame = 0; frame < 40; ++frame) tsl_Object_ob_system_Draw_0(system_, system_);
  Surface_ResetTarget();
  // A quarter of a degree a frame on an ellipse round (0, 0.5).
  const double angle = 10 * M_PI / 180;
  EXPECT_NEAR(self[v::sun_move_timer].Real(), 10, 1e-9);
  EXPECT_NEAR(self[v::sun_pos].Real(), 0.25 * std::cos(angle), 1e-6);
  EXPECT_NEAR(self[v::sun_posy].Real(), 0.5 - std::sin(angle), 1e-6);
  EXPECT_EQ(self[v::sun_alpha].Real(), 0.4);
}

// ---------------------------------------------------------------------------
// Mouse-aim reticle

void FakeMouseGuiX(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(300); }
void FakeMouseGuiY(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(200); }

TEST_F(PauseScreenDrawTest, TheReticleShowsAtTheMouseWhileTheJetSteersByIt) {
  PointLinkAt(FN_device_mouse_x_to_gui, "test_mouse_gui_x", FakeMouseGuiX, 1);
  PointLinkAt(FN_device_mouse_y_to_gui, "test_mouse_gui_y", FakeMouseGuiY, 1);
  CInstance* jet = world.AddInstance(82);
  Instance player(jet);
  for (Slot tip : {v::tip_roll, v::tip_weapon, v::tip_weapon_charged, v::tip_afterburn, v::tip_shoot}) player[tip] = 0;
  const struct {
    const char* name;
    const char* controller;
    double bankType, dead;
    int room;
    bool shown;
  } cases[] = {
      {"mouse steering", "keyboard", 1, 0, kMissionRoom, true},
      {"keys only", "keyboard", 0, 0, kMissionRoom, false},
      {"on a pad", "gamepad", 1, 0, kMissionRoom, false},
      {"jet destroyed", "keyboard", 1, 1, kMissionRoom, false},
      {"the room without it", "keyboard", 1, 0, 17, false},
  };
  for (const auto& c : cases) {
    global[v::controller] = c.controller;
    global[v::sys_key_banktype] = c.bankType;
    global[v::sys_mouse_relative] = 0;
    CurrentRoomIndex = c.room;
    player[v::started] = 0;
    player[v::outro] = 0;
    player[v::speed] = 0;
    player[v::image_angle] = 0;
    player[v::dead] = c.dead;
    Instance controller(system_);
    controller[v::bloom_power_active] = 0;
    controller[v::reticle_timer] = 0;
    DrawGui();
    EXPECT_EQ(WhiteAt(303, 203), c.shown) << c.name;
  }
  jet->SetDeactivated(true);
  CurrentRoomIndex = kMissionRoom;
  DrawGui();
  EXPECT_FALSE(WhiteAt(303, 203)) << "no jet, no reticle";
}

// ---------------------------------------------------------------------------
// Developer log

TEST_F(PauseScreenDrawTest, TheDeveloperLogShowsInDebugModeAndFades) {
  Instance self(system_);
  self[v::devlog_entry][0] = "Debug mode on";
  self[v::devlog_entry][30] = "dropped";
  self[v::devlog_timer] = 3;
  DrawGui();
  EXPECT_TRUE(texts.empty()) << "nothing outside debug mode";
  EXPECT_EQ(Var(v::devlog_timer), 3) << "and the time waits";
  global[v::sys_debug] = 1;
  DrawGui();
  EXPECT_NEAR(Var(v::devlog_timer), 2.98, 1e-9);
  EXPECT_EQ(TextsAt(120), (std::vector<std::string>{"Debug mode on"}));
  EXPECT_EQ(TextsAt(121), (std::vector<std::string>{"Debug mode on"})) << "its shadow";
  EXPECT_EQ(texts.size(), 31u) << "a shadow and thirty lines";
  for (const DrawnText& t : texts) EXPECT_NE(t.text, "dropped");
  int frames = 1;
  while (Var(v::devlog_timer) > 1e-5) {
    DrawGui();
    ++frames;
  }
  EXPECT_NEAR(frames, 150, 1);
  DrawGui();
  EXPECT_TRUE(texts.empty());
}

}  // namespace
