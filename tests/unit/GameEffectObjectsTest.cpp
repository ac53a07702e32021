// The game's effect objects run headless in a room of the frame loop: every
// game object with its compiled events, a test driver instance, and the
// built-ins that need a window, sprites, sounds or particles pointed at
// recording fakes. Steps are whole frames (DoStep) with drawing off; Draw
// events that draw only primitives are called by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/CodeTable.h"
#include "game/lang/Game.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Run/CurrentEvent.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/RunTestSupport.h"

void tsl_GlobalScript_3(CInstance* self, CInstance* other);

using namespace game;

namespace {

// What the fakes saw, by built-in name, and what some of them answer.
struct Fakes {
  std::map<std::string, std::vector<std::vector<double>>> calls;
  double viewX = 0, viewY = 0, viewWidth = 960, viewHeight = 540;
  std::map<int, double> frameCounts;  // sprite -> frames (1 when not listed)
  bool keyPressed = false;
  bool surfaceExists = true;
  size_t Count(const std::string& name) const {
    auto found = calls.find(name);
    return found == calls.end() ? 0 : found->second.size();
  }
} fakes;

void Record(const char* name, int32_t argc, ScriptValue* args) {
  std::vector<double> values;
  for (int32_t i = 0; i < argc; ++i) values.push_back(ValueToReal(args[i]));
  fakes.calls[name].push_back(values);
}

#define RECORDING_FAKE(name, answer)                                                       \
  void Fake_##name(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) { \
    Record(#name, argc, args);                                                             \
    result = MakeRealValue(answer);                                                        \
  }
RECORDING_FAKE(part_particles_create, 0)
RECORDING_FAKE(part_type_orientation, 0)
RECORDING_FAKE(game_set_speed, 0)
RECORDING_FAKE(audio_play_sound, 1)
RECORDING_FAKE(audio_play_sound_at, 1)
RECORDING_FAKE(audio_sound_gain, 0)
RECORDING_FAKE(audio_sound_pitch, 0)
RECORDING_FAKE(view_get_camera, 0)
RECORDING_FAKE(camera_get_view_x, fakes.viewX)
RECORDING_FAKE(camera_get_view_y, fakes.viewY)
RECORDING_FAKE(camera_get_view_width, fakes.viewWidth)
RECORDING_FAKE(camera_get_view_height, fakes.viewHeight)
RECORDING_FAKE(keyboard_check_pressed, fakes.keyPressed && ValueToReal(args[0]) == 1 ? 1 : 0)
RECORDING_FAKE(gamepad_button_check_pressed, 0)
RECORDING_FAKE(sprite_get_number,
               fakes.frameCounts.count(int(ValueToReal(args[0]))) ? fakes.frameCounts[int(ValueToReal(args[0]))] : 1)
RECORDING_FAKE(surface_exists, fakes.surfaceExists ? 1 : 0)
RECORDING_FAKE(surface_set_target, 1)
RECORDING_FAKE(surface_reset_target, 1)
RECORDING_FAKE(draw_circle, 0)
RECORDING_FAKE(draw_circle_color, 0)
RECORDING_FAKE(draw_primitive_begin, 0)
RECORDING_FAKE(draw_vertex, 0)
RECORDING_FAKE(draw_primitive_end, 0)
RECORDING_FAKE(draw_set_colour, 0)
RECORDING_FAKE(draw_set_alpha, 0)
RECORDING_FAKE(gpu_set_blendmode, 0)
RECORDING_FAKE(draw_rectangle, 0)
RECORDING_FAKE(draw_rectangle_colour, 0)
RECORDING_FAKE(draw_triangle, 0)
RECORDING_FAKE(draw_set_circle_precision, 0)
// What the screen-effects controller makes and draws each step.
RECORDING_FAKE(surface_create, 1)
RECORDING_FAKE(surface_free, 0)
RECORDING_FAKE(surface_get_width, 960)
RECORDING_FAKE(surface_get_height, 540)
RECORDING_FAKE(sprite_get_width, 64)
RECORDING_FAKE(sprite_get_height, 64)
RECORDING_FAKE(display_get_width, 1920)
RECORDING_FAKE(draw_clear_alpha, 0)
RECORDING_FAKE(draw_sprite_ext, 0)
RECORDING_FAKE(draw_surface_part, 0)
RECORDING_FAKE(gpu_set_blendmode_ext, 0)
#undef RECORDING_FAKE
// Looked up by name: no shader of the game data is loaded here.
void Fake_shader_handle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(-1); }

constexpr int32_t kDriverObject = 4000;
constexpr int32_t kDriverId = 100001;

class GameEffectObjectsTest : public runtest::RunFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;  // the game's data file: the GPU state built-ins are there
    PrepareGameCodeForTests();
#define FAKE(name) ReplaceBuiltinHandler(#name, Fake_##name)
    FAKE(part_particles_create), FAKE(part_type_orientation), FAKE(game_set_speed), FAKE(audio_play_sound);
    FAKE(audio_play_sound_at), FAKE(audio_sound_gain), FAKE(audio_sound_pitch), FAKE(view_get_camera);
    FAKE(camera_get_view_x), FAKE(camera_get_view_y), FAKE(camera_get_view_width), FAKE(camera_get_view_height);
    FAKE(keyboard_check_pressed), FAKE(gamepad_button_check_pressed), FAKE(sprite_get_number);
    FAKE(surface_exists), FAKE(surface_set_target), FAKE(surface_reset_target), FAKE(draw_circle);
    FAKE(draw_circle_color), FAKE(draw_primitive_begin), FAKE(draw_vertex), FAKE(draw_primitive_end);
    FAKE(draw_set_colour), FAKE(draw_set_alpha), FAKE(gpu_set_blendmode), FAKE(draw_rectangle);
    FAKE(draw_rectangle_colour), FAKE(draw_triangle), FAKE(draw_set_circle_precision);
    FAKE(surface_create), FAKE(surface_free), FAKE(surface_get_width), FAKE(surface_get_height);
    FAKE(sprite_get_width), FAKE(sprite_get_height), FAKE(display_get_width), FAKE(draw_clear_alpha);
    FAKE(draw_sprite_ext), FAKE(draw_surface_part), FAKE(gpu_set_blendmode_ext);
#undef FAKE
    ReplaceBuiltinHandler("shader_get_uniform", Fake_shader_handle);
    ReplaceBuiltinHandler("shader_get_sampler_index", Fake_shader_handle);
  }

  void SetUp() override {
    RunFixture::SetUp();
    fakes = Fakes{};
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    std::map<std::string, int32_t> numbers;
    for (const GameObjectEntry& entry : kGameObjects) {
      MakeObject(entry.number, entry.name, entry.parent);
      numbers[entry.name] = entry.number;
    }
    MakeObject(kDriverObject, "obj_test_driver");
    for (int32_t code = 0; code < kGameCodeCount; ++code) {
      const CodeTableEntry& entry = kGameCodeTable[code];
      if (entry.kind != CodeKind::ObjectEvent) continue;
      // The final boss mission control only holds the tower's position for
      // the nuke here; its mission is tested with the mission controllers.
      if (std::string_view(entry.owner) == "ob_roomcontrol_finalboss") continue;
      eventtest::AddHandler(*FindObjectByIndex(numbers.at(entry.owner)), entry.eventType, entry.number, code);
    }
    ASSERT_TRUE(LinkObjectParents());
    CRoom* room = DefineRoom("rm_effects", {{kDriverObject, kDriverId}});
    room->width = 2000;
    SetRooms({room});
    StartRunFromFirstRoom();
    Step.drawingEnabled = false;
    driver_ = FindInstanceById(kDriverId);
    ASSERT_NE(driver_, nullptr);
    tsl_GlobalScript_3(nullptr, nullptr);
    SetStartGlobals();
  }

  void SetStartGlobals() {
    Frame frame("tsl_test", driver_, driver_);
    const std::pair<Slot, double> values[] = {
        {v::less_explosion, 0},   {v::quiet_explosion_timer, -1}, {v::sys_effects, 1},   {v::xview, 0},
        {v::yview, 0},            {v::wview, 960},                {v::hview, 540},       {v::acc_flashing, 1},
        {v::flashing_dull_col, 8421504}, {v::dfx_stage, -1},      {v::dfx_timer, 0},     {v::gui_720p, 0},
        {v::current_mode_played, 0},     {v::gamepadID, 0},       {v::sys_sfx_volume, 1}, {v::window_width, 960},
        {v::window_height, 540},  {v::sys_os, 0},                 {v::psexplos, 0},      {v::ptexplos, 0},
        {v::ptexplos2, 0},        {v::ptexplos3, 0},              {v::screen_mixedcontrast, 0},
        {v::glitch_blastshake_intensity, 0}, {v::surf_gameplay_gui, 1}, {v::so_explosion05, 5}, {v::ps_explosion_boss, 0}, {v::pt_explosion_boss, 0},
        {v::ps_boss_fire, 0}, {v::pt_boss_fire, 0},
        {v::so_explosion06, 6}, {v::so_explosion07, 7},
        {v::ps_explosionback2, 0}, {v::pt_explosionback1, 0}, {v::pt_explosionback2, 0},
        {v::won, 0}, {v::sys_camera_shake, 1}, {v::bgm_sg, -1}, {v::gamepad_cancel, 32770}, {v::sys_bgm_volume, 1},
        // The score state a mission leaves for the results screen.
        {v::score_base, 0}, {v::score_combo, 0}, {v::score_counterattack, 0}, {v::score_accuracy, 0},
        {v::score_weapon, 0}, {v::score_timebonus, 0}, {v::score_type, 0}, {v::final_score, 0},
        {v::final_rank, 6}, {v::player_hp_max, 100}, {v::player_hp_finished, 100},
        {v::newgameplus, 0}, {v::s_stat_shots_fired, 0}, {v::s_stat_shots_hit, 0}, {v::current_mission_played, 0},
        // What the screen-effects controller reads of the display's set-up.
        {v::gui_width, 960}, {v::gui_height, 540}, {v::sys_fullscreen, 0}, {v::sys_shaders, 1},
        {v::surf_lens_alpha, 1}, {v::surf_lens_overlay, 1}, {v::white_black_screen, -1},
    };
    for (const auto& [slot, value] : values) global[slot] = value;
    for (Slot grid : {v::d_grid_alpha, v::d_grid_index, v::d_grid_flicker, v::d_grid_mask}) {
      global[grid] = ds_grid_create(1, 1);
    }
    global[v::crank][0] = 0;
    for (int stage = 0; stage < 3; ++stage) global[v::dfx_time][stage] = std::array{120, 240, 480}[stage];
  }

  // A new instance of the object at (x, y), its Create event run; its id.
  double Make(Object object, double x, double y, double depth = 0) {
    Frame frame("tsl_test", driver_, driver_);
    return instance_create_depth(x, y, depth, object).Real();
  }
  bool Exists(double id) {
    Frame frame("tsl_test", driver_, driver_);
    return instance_exists(id);
  }
  int Count(Object object) {
    Frame frame("tsl_test", driver_, driver_);
    return int(instance_number(object).Real());
  }
  // A variable of the instance (or the first instance of an object).
  double Get(double id, Slot slot) {
    Frame frame("tsl_test", driver_, driver_);
    return Value(Of(id)[slot]).Real();
  }
  double Get(double id, BuiltinVar variable) {
    Frame frame("tsl_test", driver_, driver_);
    return Value(Of(id)[variable]).Real();
  }
  template <typename Variable>
  void Set(double id, Variable variable, const Value& value) {
    Frame frame("tsl_test", driver_, driver_);
    Of(id)[variable] = value;
  }
  double Global(Slot slot) {
    Frame frame("tsl_test", driver_, driver_);
    return Value(global[slot]).Real();
  }
  void SetGlobal(Slot slot, const Value& value) {
    Frame frame("tsl_test", driver_, driver_);
    global[slot] = value;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) DoStep();
  }
  // Steps until the instance is gone; the number of the step that ended it
  // (0 when it outlives `limit` steps).
  int StepsUntilGone(double id, int limit) {
    for (int step = 1; step <= limit; ++step) {
      DoStep();
      if (!Exists(id)) return step;
    }
    return 0;
  }
  CInstance* InstanceOf(double id) { return FindInstanceById(int32_t(id)); }
  // Destroys the instance as its own code would.
  void Destroy(double id) {
    Frame frame("tsl_test", InstanceOf(id), InstanceOf(id));
    instance_destroy();
  }
  void DestroyAll(Object object) {
    std::vector<double> ids;
    for (CInstance* i = CurrentRoom()->activeInstances.first; i != nullptr; i = i->roomNext) {
      if (i->objectIndex == object.number && Exists(i->id)) ids.push_back(i->id);
    }
    for (double id : ids) Destroy(id);
  }
  // A player jet with the flight state the shake and rumble scripts read,
  // put back where it was made (the jet's creation moves it down to its
  // launch point).
  double MakePlayer(double x, double y) {
    const double player = Make(ob_player, x, y);
    Set(player, v::x, x);
    Set(player, v::y, y);
    Set(player, v::outroTimer, 1);
    Set(player, v::dead, 0);
    Set(player, v::started, 0);
    return player;
  }
  // The id of the first instance of the object.
  double First(Object object) {
    Frame frame("tsl_test", driver_, driver_);
    return Value(object[v::id]).Real();
  }
  std::string Text(double id, Slot slot) {
    Frame frame("tsl_test", driver_, driver_);
    char* text = ValueToAllocatedText(Value(Of(id)[slot]).Raw());
    std::string copy = text != nullptr ? text : "";
    MEM_FREE(text);
    return copy;
  }

  CInstance* driver_ = nullptr;
};

// ---------------------------------------------------------------------------
// Attack warning blink

TEST_F(GameEffectObjectsTest, BlinkLivesByItsStartSizeAndFollowsPapaAlongItsAngle) {
  const struct {
    double startScale;
    int endStep;
  } cases[] = {{0.4, 66}, {0.2, 61}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startScale);
    const double papa = Make(ob_enemy_papa, 100, 200);
    Set(papa, v::image_angle, 90);
    const double blink = Make(ob_attackblink, 0, 0);
    Set(blink, v::papa, papa);
    Set(blink, v::len, 30);
    for (Slot scale : {v::ver_mod1, v::hor_mod1, v::ver_mod2, v::hor_mod2}) Set(blink, scale, c.startScale);
    DoStep();
    // On the muzzle: 30 pixels along 90 degrees, which points up.
    EXPECT_NEAR(Get(blink, v::x), 100, 1e-4);
    EXPECT_NEAR(Get(blink, v::y), 170, 1e-4);
    EXPECT_EQ(StepsUntilGone(blink, 100), c.endStep - 1);
    Destroy(papa);
  }
}

TEST_F(GameEffectObjectsTest, BlinkGoesInTheStepAfterItsPapa) {
  const double papa = Make(ob_enemy_papa, 0, 0);
  const double blink = Make(ob_attackblink, 0, 0);
  Set(blink, v::papa, papa);
  DoStep();
  Destroy(papa);
  EXPECT_TRUE(Exists(blink));
  DoStep();
  EXPECT_FALSE(Exists(blink));
}

// ---------------------------------------------------------------------------
// Standard explosion

TEST_F(GameEffectObjectsTest, ExplosionLastsTenFramesAndShakesAndGlitchesByPlayerDistance) {
  const double camera = Make(ob_camera, 0, 0);
  const double player = MakePlayer(0, 0);
  const struct {
    double distance;
    double force;
    double contrast;
    double glitch;
  } cases[] = {{300, 7, 0.8, 0.05}, {100, 12 - 100.0 / 60, 0.8, 0.15}, {500, 12 - 500.0 / 60, 0, 0}, {900, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // The jet flies on between cases: back to the origin for each blast.
    Set(player, v::x, 0);
    Set(player, v::y, 0);
    Set(camera, v::shake_force, 0);
    Set(camera, v::shake_time, 0);
    SetGlobal(v::screen_mixedcontrast, 0);
    SetGlobal(v::glitch_blastshake_intensity, 0);
    const double explosion = Make(ob_explosion, c.distance, 0);
    EXPECT_NEAR(Get(camera, v::shake_force), c.force, 1e-6);
    EXPECT_EQ(Get(camera, v::shake_time), 10);
    EXPECT_NEAR(Global(v::screen_mixedcontrast), c.contrast, 1e-6);
    EXPECT_NEAR(Global(v::glitch_blastshake_intensity), c.glitch, 1e-3);
    Steps(9);
    EXPECT_TRUE(Exists(explosion));
    DoStep();
    EXPECT_FALSE(Exists(explosion));
  }
}

TEST_F(GameEffectObjectsTest, ExplosionDrawsABlackThenAWhiteDiscSizedByItsDebrisMode) {
  const struct {
    double mode;
    int clock;
    double colour;  // -1: no disc
    int smallest, largest;
  } cases[] = {{0, 10, 0, 32, 40},       {0, 8, 0, 32, 40},        {0, 7, 16777215, 40, 58},
               {0, 5, 16777215, 40, 58}, {0, 4, -1, 0, 0},         {1, 9, 0, 32, 46},
               {2, 6, 16777215, 58, 76}, {3, 9, -1, 0, 0}};
  const double explosion = Make(ob_explosion, 3000, 3000);  // far from the view: no edge streak
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " at " << c.clock);
    Set(explosion, v::spawn_traces, c.mode);
    InstanceOf(explosion)->SetAlarm(0, c.clock);
    fakes.calls.clear();
    tsl_Object_ob_explosion_Draw_0(InstanceOf(explosion), InstanceOf(explosion));
    ASSERT_EQ(fakes.Count("draw_circle"), c.colour < 0 ? 0u : 1u);
    // The colour is set back to white after each group.
    EXPECT_EQ(fakes.calls["draw_set_colour"].back()[0], 16777215);
    if (c.colour < 0) continue;
    const std::vector<double>& circle = fakes.calls["draw_circle"][0];
    EXPECT_GE(circle[2], c.smallest);
    EXPECT_LE(circle[2], c.largest);
    EXPECT_EQ(circle[3], 0);  // filled
    const auto& colours = fakes.calls["draw_set_colour"];
    EXPECT_EQ(colours[c.colour == 0 ? 0 : 1][0], c.colour);
  }
}

TEST_F(GameEffectObjectsTest, FlashAddsItsUnclampedGreyOverViewZeroWhileBright) {
  fakes.viewX = 200;
  fakes.viewY = 50;
  const struct {
    double brightness;
    double colour;  // -1: nothing drawn
  } cases[] = {{250, 250 + 250 * 256 + 250 * 65536.0}, {400, 400 + 400 * 256 + 400 * 65536.0}, {0, -1}};
  const double flash = Make(ob_flash, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.brightness);
    Set(flash, v::brightness, c.brightness);
    fakes.calls.clear();
    tsl_Object_ob_flash_Draw_0(InstanceOf(flash), InstanceOf(flash));
    ASSERT_EQ(fakes.Count("draw_rectangle"), c.colour < 0 ? 0u : 1u);
    if (c.colour < 0) continue;
    EXPECT_EQ(fakes.calls["draw_set_colour"][0][0], c.colour);
    EXPECT_EQ(fakes.calls["draw_rectangle"][0], (std::vector<double>{200, 50, 200 + 960, 50 + 540, 0}));
    // Additive for the rectangle, normal again afterwards.
    EXPECT_EQ(fakes.calls["gpu_set_blendmode"].front()[0], 1);
    EXPECT_EQ(fakes.calls["gpu_set_blendmode"].back()[0], 0);
  }
}

TEST_F(GameEffectObjectsTest, ExplosionHitStopsOnlyInsideTheViewAndMilderWithLessExplosion) {
  const struct {
    double x;
    bool lessExplosion;
    double framesPerSecond;  // 0: never a hit-stop
  } cases[] = {{400, false, 15}, {400, true, 30}, {5000, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    SetGlobal(v::less_explosion, c.lessExplosion);
    int chances = 0;
    fakes.calls.clear();
    for (int n = 0; n < 40; ++n) {
      const double explosion = Make(ob_explosion, c.x, 100);
      if (Get(explosion, v::hitstop_chance) == 1) ++chances;
    }
    EXPECT_GT(chances, 0);
    const size_t expected = c.framesPerSecond > 0 ? size_t(chances) : 0;
    ASSERT_EQ(fakes.Count("game_set_speed"), expected);
    for (const auto& call : fakes.calls["game_set_speed"]) EXPECT_EQ(call[0], c.framesPerSecond);
    Steps(10);
  }
}

TEST_F(GameEffectObjectsTest, ExplosionDebrisIsThrownOnceByItsMode) {
  const struct {
    double mode;
    int minimum, maximum;
  } cases[] = {{0, 0, 0}, {1, 2, 6}, {2, 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    for (int n = 0; n < 12; ++n) {
      DestroyAll(ob_particle_explosiontrace);
      const int before = Count(ob_particle_explosiontrace);
      const double explosion = Make(ob_explosion, 0, 0);
      Set(explosion, v::spawn_traces, c.mode);
      DoStep();
      const int traces = Count(ob_particle_explosiontrace) - before;
      EXPECT_GE(traces, c.minimum);
      EXPECT_LE(traces, c.maximum);
      if (c.mode == 2) EXPECT_EQ(traces > 0, Get(explosion, v::rndtr) == 1);
      if (traces == 1) ADD_FAILURE() << "a throw is 2 to 6 traces";
      DoStep();
      EXPECT_EQ(Count(ob_particle_explosiontrace) - before, traces) << "thrown twice";
      if (traces > 0) EXPECT_EQ(Get(First(ob_particle_explosiontrace), v::trace_sprite), 321);
      Steps(9);
    }
  }
}

TEST_F(GameEffectObjectsTest, DebrisTraceHasAPointEveryTenPixelsAndLivesEightFramesAPoint) {
  for (double effects : {1.0, 0.0}) {
    SCOPED_TRACE(effects);
    SetGlobal(v::sys_effects, effects);
    for (int n = 0; n < 20; ++n) {
      const double trace = Make(ob_particle_explosiontrace, 50, 60);
      const double length = Get(trace, v::trace_lenght), angle = Get(trace, v::trace_angle);
      const double points = Get(trace, v::trace_amount);
      // Halves round to even, as the runtime's round does.
      const double expected =
          effects != 0 ? std::nearbyint(length / 10) : std::nearbyint(std::nearbyint(length / 10) / 1.75);
      EXPECT_EQ(points, expected) << length;
      EXPECT_EQ(InstanceOf(trace)->GetAlarm(0), int(points * 8 + 5));
      // The last point lies at the far end of the line, within the jitter.
      Frame frame("tsl_test", InstanceOf(trace), InstanceOf(trace));
      Instance self(InstanceOf(trace));
      const double endX = 50 + length * std::cos(angle * M_PI / 180), endY = 60 - length * std::sin(angle * M_PI / 180);
      EXPECT_NEAR(Value(self[v::trace_x][int(points)]).Real(), endX, 2.01);
      EXPECT_NEAR(Value(self[v::trace_y][int(points)]).Real(), endY, 2.01);
      EXPECT_LE(Value(self[v::trace_life][1]).Real(), 8.1);
      EXPECT_LT(Value(self[v::trace_life][int(points)]).Real(), 0.2);
      instance_destroy();
    }
  }
}

// ---------------------------------------------------------------------------
// Smoke and huge explosions, boss burst and flame

TEST_F(GameEffectObjectsTest, SmokeAlwaysThrowsDebrisAndTheHugeOneNeverAndBoomsUnlessQuiet) {
  const double smoke = Make(ob_fx_explosion_smoke, 0, 0);
  const double huge = Make(ob_fx_explosion_huge, 2000, 2000);
  EXPECT_TRUE(Exists(huge));
  DoStep();
  // The huge explosion advances on top of the runtime and ends past its last
  // frame (one frame here).
  EXPECT_FALSE(Exists(huge));
  const int traces = Count(ob_particle_explosiontrace);
  EXPECT_GE(traces, 2);
  EXPECT_LE(traces, 6);
  EXPECT_EQ(Get(smoke, v::exptrace_sprite), 322);
  EXPECT_EQ(std::abs(Get(smoke, v::image_xscale)), Get(smoke, v::image_yscale));
  Steps(3);
  EXPECT_EQ(Count(ob_particle_explosiontrace), traces);
}

TEST_F(GameEffectObjectsTest, BossBurstMakesParticlesAndDebrisAndIsQuietWhileExplosionsAreKeptQuiet) {
  const double camera = Make(ob_camera, 0, 0);
  MakePlayer(0, 0);
  for (double quiet : {-1.0, 5.0}) {
    SCOPED_TRACE(quiet);
    SetGlobal(v::quiet_explosion_timer, quiet);
    Set(camera, v::shake_force, 0);
    Set(camera, v::shake_time, 0);
    fakes.calls.clear();
    const int crashesBefore = Count(ob_effect_crash);
    const double burst = Make(ob_explosion_boss, 120, 0);
    EXPECT_FALSE(Exists(burst));
    EXPECT_EQ(fakes.Count("part_particles_create"), 25u);
    const int pieces = Count(ob_effect_crash) - crashesBefore;
    EXPECT_GE(pieces, 1);
    EXPECT_LE(pieces, 3);
    EXPECT_EQ(fakes.Count("audio_play_sound_at"), quiet < 0 ? 1u : 0u);
    EXPECT_NEAR(Get(camera, v::shake_force), quiet < 0 ? 10 : 0, 1e-9);
    EXPECT_NEAR(Global(v::glitch_blastshake_intensity), (1 - 120.0 / 400) * 0.2, 1e-3);
  }
}

TEST_F(GameEffectObjectsTest, BossFlameFollowsItsPartAboveGroundAndGoesWithIt) {
  const double ground = Make(ob_ground, 0, 500);
  const double part = Make(ob_enemy_papa, 100, 400);
  const double flame = Make(ob_fire_boss, 0, 0);
  Set(flame, v::papa, part);
  Set(flame, v::xmod, 10);
  Set(flame, v::ymod, -20);
  fakes.calls.clear();
  DoStep();
  EXPECT_EQ(Get(flame, v::x), 110);
  EXPECT_EQ(Get(flame, v::y), 380);
  EXPECT_EQ(fakes.Count("part_particles_create"), 2u);
  // Five or more pixels below the ground line: it follows but stays silent.
  Set(part, v::y, 505 + 20);
  fakes.calls.clear();
  DoStep();
  EXPECT_EQ(Get(flame, v::y), 505);
  EXPECT_EQ(fakes.Count("part_particles_create"), 0u);
  EXPECT_TRUE(Exists(ground));
  Destroy(part);
  DoStep();
  EXPECT_FALSE(Exists(flame));
}

// ---------------------------------------------------------------------------
// Defeat screen

class DefeatTest : public GameEffectObjectsTest {
 protected:
  void SetUp() override {
    GameEffectObjectsTest::SetUp();
    for (auto [sprite, frames] : {std::pair{421, 40}, {422, 40}, {423, 10}, {424, 10}, {425, 12}}) {
      fakes.frameCounts[sprite] = frames;
    }
    screen_ = Make(ob_screencontrol, 0, 0);
    Set(screen_, v::intensity_mod, 1);
    defeat_ = Make(ob_defeat, 0, 0);
  }
  // Sets trigger and steps until the sequence has started (that step counts
  // as step 0 of the sequence).
  void Start() {
    Set(defeat_, v::trigger, 1);
    DoStep();
    ASSERT_EQ(Get(defeat_, v::a), 1);
  }
  double screen_ = 0, defeat_ = 0;
};

TEST_F(DefeatTest, WaitsForTheRadioThenTurnsBlackAndWhiteAtSixtyAndIntroAtHundredTwenty) {
  // The radio's Create selects the body font before it reads its sheet.
  global[v::font_text] = -1;
  global[v::dial_txt_size_alt1] = 1;
  const double dialogue = Make(ob_inmission_dialogue, 0, 0);
  Set(defeat_, v::trigger, 1);
  Steps(50);
  EXPECT_EQ(Get(defeat_, v::a), 0);
  EXPECT_EQ(Get(defeat_, v::skip_timer), 30);
  Destroy(dialogue);
  DoStep();
  EXPECT_EQ(Get(defeat_, v::a), 1);
  Steps(59);
  EXPECT_EQ(Get(defeat_, v::bnw_change), 0);
  DoStep();
  EXPECT_EQ(Get(defeat_, v::bnw_change), 1);
  Steps(59);
  EXPECT_EQ(Get(defeat_, v::i), 0);
  DoStep();
  EXPECT_EQ(Get(defeat_, v::i), 1);
  // The intro plays past frame 35 and the idle picture follows.
  int steps = 0;
  while (Get(defeat_, v::i) == 1 && steps < 400) {
    DoStep();
    ++steps;
  }
  EXPECT_EQ(Get(defeat_, v::i), 2);
  EXPECT_GT(Get(defeat_, v::image_index), 35);
  EXPECT_EQ(Get(defeat_, v::spr), 423);
  // Setting trigger again changes nothing.
  Set(defeat_, v::trigger, 1);
  DoStep();
  EXPECT_EQ(Get(defeat_, v::i), 2);
}

TEST_F(DefeatTest, AnIntroSpriteWithFewerFramesEndsAtItsLastFrame) {
  fakes.frameCounts[421] = 20;
  Start();
  Steps(120);
  ASSERT_EQ(Get(defeat_, v::i), 1);
  Steps(200);
  EXPECT_EQ(Get(defeat_, v::i), 2);
  EXPECT_LT(Get(defeat_, v::image_index), 21);
}

TEST_F(DefeatTest, AKeyIsIgnoredForThirtyStepsThenSkipsOnceToTheTypedReason) {
  Set(defeat_, v::message, Value("Enemy forces arrived"));  // 20 characters
  fakes.keyPressed = true;
  Start();
  Steps(28);
  EXPECT_EQ(Get(defeat_, v::engage_skip), 0);
  EXPECT_EQ(Get(defeat_, v::i), 0);
  fakes.calls.clear();
  DoStep();  // step 30: the key counts
  fakes.keyPressed = false;
  EXPECT_EQ(Get(defeat_, v::i), 2);
  EXPECT_EQ(Get(defeat_, v::spr), 423);
  EXPECT_EQ(Get(defeat_, v::type_defeat), 1);
  // Typing: this step was the first; a character and a tick every 6 steps.
  std::vector<int> tickSteps;
  for (int step = 2; step <= 130; ++step) {
    const size_t before = fakes.Count("audio_play_sound");
    DoStep();
    if (fakes.Count("audio_play_sound") > before) tickSteps.push_back(step);
  }
  ASSERT_EQ(tickSteps.size(), 20u);
  EXPECT_EQ(tickSteps.front(), 6);
  EXPECT_EQ(tickSteps.back(), 120);
  EXPECT_EQ(fakes.calls["audio_play_sound"][0][0], 34);
  EXPECT_EQ(Text(defeat_, v::message_draw), "Enemy forces arrived");
  // The skip ran once: the start alarms stay off and the phase stays idle.
  EXPECT_EQ(InstanceOf(defeat_)->GetAlarm(0), -1);
  EXPECT_EQ(InstanceOf(defeat_)->GetAlarm(3), -1);
  EXPECT_EQ(Get(defeat_, v::engage_skip), 0);
  EXPECT_EQ(Get(defeat_, v::ii), 2);
}

TEST_F(DefeatTest, ArtifactsKeepOutOfTheTextRectangleAndSkipDrawingWithoutTheSurface) {
  int made = 0;
  std::vector<double> kept;
  for (int n = 0; n < 300; ++n) {
    const double artifact = Make(ob_defeat_artifacts, 0, 0);
    ++made;
    if (!Exists(artifact)) continue;
    kept.push_back(artifact);
    const double xx = Get(artifact, v::xx), yy = Get(artifact, v::yy);
    EXPECT_FALSE(xx > 200 && xx < 760 && yy > 220 && yy < 320) << xx << "," << yy;
  }
  EXPECT_LT(Count(ob_defeat_artifacts), made);
  fakes.surfaceExists = false;
  fakes.calls.clear();
  for (double artifact : kept) tsl_Object_ob_defeat_artifacts_Draw_0(InstanceOf(artifact), InstanceOf(artifact));
  EXPECT_GT(fakes.Count("surface_exists"), 0u);
  EXPECT_EQ(fakes.Count("surface_set_target"), 0u);
}

// ---------------------------------------------------------------------------
// Flashes, transition

TEST_F(GameEffectObjectsTest, FlashLivesBrightnessOverSpeedSteps) {
  const struct {
    double brightness, speed;
    int lifeSteps;
  } cases[] = {{250, 5, 51}, {80, 80, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.brightness);
    const double flash = Make(ob_flash, 0, 0);
    Set(flash, v::brightness, c.brightness);
    Set(flash, v::blink_spd, c.speed);
    EXPECT_EQ(StepsUntilGone(flash, 300), c.lifeSteps);
  }
}

TEST_F(GameEffectObjectsTest, TransitionHoldsThenSlidesOutAndGivesTheHudBack) {
  SetGlobal(v::show_gameplay_interface, 1);
  fakes.viewX = 100;
  const double transition = Make(ob_transition, 0, 0);
  EXPECT_EQ(Global(v::show_gameplay_interface), 0);
  EXPECT_EQ(Get(transition, v::x), 100);
  Steps(28);
  EXPECT_EQ(Global(v::show_gameplay_interface), 0);
  EXPECT_EQ(Get(transition, v::xx), 1890);
  fakes.viewX = 300;
  fakes.viewY = 40;
  DoStep();
  EXPECT_EQ(Global(v::show_gameplay_interface), 1);
  EXPECT_EQ(Get(transition, v::x), 300 + 1890);
  EXPECT_EQ(Get(transition, v::y), 40);
}

// ---------------------------------------------------------------------------
// Boss-death shapes

TEST_F(GameEffectObjectsTest, OutlineRingsLiveAndGrowByStrengthAndCircleExplosionLives83Steps) {
  const struct {
    double t;
    int steps;
    double radius;
  } cases[] = {{0, 35, 80}, {1, 94, 533}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const double ring = Make(ob_outline_explosion, 0, 0);
    Set(ring, v::t, c.t);
    int steps = 0;
    double radius = 0;
    while (Exists(ring) && steps < 300) {
      radius = Get(ring, v::radius);
      DoStep();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(radius, c.radius, 1);
  }
  const double circle = Make(ob_circle_explosion, 0, 0);
  EXPECT_EQ(StepsUntilGone(circle, 200), 83);
}

TEST_F(GameEffectObjectsTest, OnlyWhiteRingsAreDimmedWhenFlashingEffectsAreOff) {
  const struct {
    double colour;
    bool flashing;
    double drawn;
  } cases[] = {{16777215, true, 16777215}, {16777215, false, 8421504}, {0, false, 0}, {255, false, 255}};
  const double ring = Make(ob_outline_explosion, 0, 0);
  DoStep();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    SetGlobal(v::acc_flashing, c.flashing);
    Set(ring, v::col, c.colour);
    fakes.calls.clear();
    tsl_Object_ob_outline_explosion_Draw_73(InstanceOf(ring), InstanceOf(ring));
    const auto& colours = fakes.calls["draw_set_colour"];
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0][0], c.drawn);
    EXPECT_EQ(colours[1][0], 16777215);  // left white
    EXPECT_EQ(fakes.Count("draw_primitive_begin"), 1u);
  }
}

TEST_F(GameEffectObjectsTest, BossDeathEffectsEndWithTheirStagesAndTheOrbStays) {
  SetGlobal(v::dfx_stage, 1);
  const double rays = Make(ob_rays, 0, 0);
  const double ring = Make(ob_outline_explosion, 0, 0);
  Set(ring, v::t, 2);  // a ring that would swell for ever
  // Rays appear one per 25 frames of the stage timer.
  for (int timer = 0; timer <= 240; ++timer) {
    SetGlobal(v::dfx_timer, timer);
    DoStep();
    tsl_Object_ob_rays_Draw_73(InstanceOf(rays), InstanceOf(rays));
  }
  EXPECT_EQ(Get(rays, v::rays), 7);
  SetGlobal(v::dfx_stage, 2);
  SetGlobal(v::dfx_timer, 0);
  fakes.calls.clear();
  tsl_Object_ob_rays_Draw_73(InstanceOf(rays), InstanceOf(rays));
  EXPECT_EQ(fakes.Count("draw_primitive_begin"), 0u);
  DoStep();
  EXPECT_FALSE(Exists(rays));

  const double orb = Make(ob_energy_orb, 0, 600, -10001);
  const double laser = Make(ob_skylaser, 0, 600, -10000);
  {
    // What the boss-death script sets on a new beam: straight up, 42 nodes.
    Frame frame("tsl_test", InstanceOf(laser), InstanceOf(laser));
    Instance self(InstanceOf(laser));
    self[v::circle_end] = 1;
    self[v::targ_y] = 600 - 2000;
    self[v::targ_dir] = 90;
    self[v::targ_dist] = 2000;
    self[v::node_num] = 42;
    for (int i = 0; i <= 42; ++i) {
      self[v::node_dist][i] = 64;
      self[v::node_x][i] = 0;
      self[v::node_y][i] = 600 - 2000.0 * i / 42;
    }
  }
  for (int timer = 1; timer <= 480; ++timer) {
    SetGlobal(v::dfx_timer, timer);
    DoStep();
    tsl_Object_ob_outline_explosion_Draw_73(InstanceOf(ring), InstanceOf(ring));
    tsl_Object_ob_skylaser_Draw_73(InstanceOf(laser), InstanceOf(laser));
  }
  EXPECT_TRUE(Exists(ring) && Exists(laser));
  EXPECT_EQ(Get(laser, v::t), 1);
  EXPECT_NEAR(Get(orb, v::y), 600 - 250, 1);
  SetGlobal(v::dfx_stage, 3);
  fakes.calls.clear();
  tsl_Object_ob_outline_explosion_Draw_73(InstanceOf(ring), InstanceOf(ring));
  tsl_Object_ob_skylaser_Draw_73(InstanceOf(laser), InstanceOf(laser));
  EXPECT_GT(fakes.Count("draw_primitive_begin"), 0u);  // drawn once more
  EXPECT_GT(fakes.Count("draw_triangle"), 0u);
  DoStep();
  EXPECT_FALSE(Exists(ring));
  EXPECT_FALSE(Exists(laser));
  EXPECT_TRUE(Exists(orb));
}

// ---------------------------------------------------------------------------
// Nuke

TEST_F(GameEffectObjectsTest, NukeTrailArrivesIn478thEndStepAndTheDetonationWhitesOutIn220Steps) {
  const double control = Make(ob_roomcontrol_finalboss, 0, 0);
  Set(control, v::aegis_x, 700);
  Set(control, v::aegis_y, 400);
  Set(control, v::lightswitch, 1);
  const double screen = Make(ob_screencontrol, 0, 0);
  const double hud = Make(ob_gameplay_gui, 0, 0);
  Set(hud, v::white_transition_alpha, 0);
  const double trail = Make(ob_fx_nuketrail, 0, 0, 100000);
  Steps(477);
  EXPECT_EQ(Get(trail, v::contact), 0);
  EXPECT_EQ(Count(ob_fx_nuke), 0);
  DoStep();
  EXPECT_EQ(Get(trail, v::contact), 1);
  EXPECT_NEAR(Get(trail, v::shift_x), 2.5, 1e-9);
  EXPECT_EQ(Get(screen, v::use_bnw_shader), 1);
  ASSERT_EQ(Count(ob_fx_nuke), 1);
  ASSERT_EQ(Count(ob_flash), 1);
  EXPECT_EQ(Get(First(ob_flash), v::blink_spd), 10);
  const double nuke = First(ob_fx_nuke);
  // The sound comes one step later, and the white-out ends in Step 220.
  fakes.calls.clear();
  Steps(219);
  EXPECT_EQ(fakes.Count("audio_play_sound"), 1u);
  EXPECT_EQ(fakes.calls["audio_play_sound"][0][0], 178);
  EXPECT_TRUE(Exists(nuke));
  EXPECT_EQ(Get(nuke, v::x), 700);
  EXPECT_EQ(Get(control, v::lightswitch), 1);
  DoStep();
  EXPECT_FALSE(Exists(nuke));
  EXPECT_EQ(Get(control, v::lightswitch), 0);
  EXPECT_EQ(Get(screen, v::use_bnw_shader), 0);
  EXPECT_EQ(Get(hud, v::white_transition_alpha), 0);
  EXPECT_EQ(Count(ob_fx_nuketrail), 1);  // its trail is still fading
}

// ---------------------------------------------------------------------------
// Hacking glows

TEST_F(GameEffectObjectsTest, HackPacketTravelsToTheHackPointAndGoesWhenEitherEndIsGone) {
  const double spot = Make(ob_hackspot, 100, 0);
  Set(spot, v::timer_spd, 1);
  Set(spot, v::hack_radius, 100);
  const double drone = Make(ob_player_drone, 0, 0);
  Set(drone, v::speed, 0);  // a drone that has come to rest and goes quietly
  Set(drone, v::should_explode, 0);
  const double packet = Make(ob_hack_active, 0, 0);
  Set(packet, v::from, drone);
  Set(packet, v::target, spot);
  Steps(25);
  EXPECT_NEAR(Get(packet, v::x), 50, 1e-6);
  EXPECT_EQ(StepsUntilGone(packet, 100), 61 - 25);

  for (const bool sourceGone : {true, false}) {
    SCOPED_TRACE(sourceGone);
    const double from = Make(ob_player_drone, 0, 0);
    Set(from, v::speed, 0);
    Set(from, v::should_explode, 0);
    const double to = Make(ob_hackspot, 100, 0);
    Set(to, v::timer_spd, 1);
    const double lost = Make(ob_hack_active, 0, 0);
    Set(lost, v::from, from);
    Set(lost, v::target, to);
    DoStep();
    Destroy(sourceGone ? from : to);
    DoStep();
    EXPECT_FALSE(Exists(lost));
  }
}

TEST_F(GameEffectObjectsTest, HackRingExpiresOnItsTwoHundredthStepAndIsNotDrawnWithoutItsParent) {
  const double spot = Make(ob_hackspot, 0, 0);
  const double ring = Make(ob_hackspot_effect, 0, 0);
  Set(ring, v::parent, spot);
  Set(ring, v::max_radius, 100);
  Steps(100);
  Destroy(spot);
  DoStep();
  fakes.calls.clear();
  tsl_Object_ob_hackspot_effect_Draw_0(InstanceOf(ring), InstanceOf(ring));
  EXPECT_EQ(fakes.Count("draw_circle"), 0u);
  EXPECT_EQ(StepsUntilGone(ring, 200), 99);
}

// ---------------------------------------------------------------------------
// One-shot sprites, lights, intro debris, sparks

TEST_F(GameEffectObjectsTest, BulletImpactsLandAtIndependentOffsetsAndSizes) {
  std::vector<std::pair<double, double>> seen;
  for (int n = 0; n < 8; ++n) {
    const double impact = Make(ob_bulletimpact, 100, 100);
    const double x = Get(impact, v::x), y = Get(impact, v::y), size = Get(impact, v::sizemod);
    EXPECT_LE(std::abs(x - 100), 5);
    EXPECT_LE(std::abs(y - 100), 5);
    EXPECT_GE(size, 0.4);
    EXPECT_LE(size, 1);
    EXPECT_EQ(Get(impact, v::image_xscale), Get(impact, v::image_yscale));
    EXPECT_NEAR(Get(impact, v::image_speed), 0.4, 1e-6);
    seen.emplace_back(x, size);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(GameEffectObjectsTest, IntroLightEasesInForThreeSecondsAndGoesOutInFiveSteps) {
  const double light = Make(ob_introlight, 0, 0, -100);
  Steps(179);
  EXPECT_NEAR(Get(light, v::alpha), 1, 1e-3);
  EXPECT_EQ(StepsUntilGone(light, 20), 5);
}

TEST_F(GameEffectObjectsTest, IntroDebrisShowsItsTrailPastItsEntryLandsAndIsReplaced) {
  const double piece = Make(ob_fx_introdebree, 30, 40);
  Set(piece, v::spd, 1.1);
  Set(piece, v::shift_x, 500);
  Set(piece, v::shift_y, 500);
  Set(piece, v::entry_point, 350);
  Set(piece, v::burn_point, 0);
  Steps(136);
  EXPECT_GE(Get(piece, v::shift_y), 350);
  DoStep();
  EXPECT_LT(Get(piece, v::shift_y), 350);  // the next Draw shows the trail
  Steps(451 - 137);
  EXPECT_EQ(Get(piece, v::contact), 0);
  DoStep();
  EXPECT_EQ(Get(piece, v::contact), 1);
  EXPECT_EQ(Get(piece, v::burnt), 0);
  Steps(20);
  EXPECT_EQ(Get(piece, v::shift_x), 0);
  EXPECT_EQ(Get(piece, v::shift_y), 0);
  // However it goes, a fresh piece takes its place.
  Destroy(piece);
  DoStep();
  EXPECT_EQ(Count(ob_fx_introdebree), 1);
  const double next = First(ob_fx_introdebree);
  EXPECT_NE(next, piece);
  EXPECT_EQ(Get(next, v::x), 30);
  EXPECT_EQ(Get(next, v::y), 40);
}

TEST_F(GameEffectObjectsTest, SparksRiseFromBelowTheScreenBurnDownAndStartAgain) {
  const double screen = Make(ob_victoryscreen, 0, 0);
  {
    // The results screen only hosts the sparks' shared speed here: its own
    // timers (the save among them) stay off.
    Frame frame("tsl_test", driver_, driver_);
    for (int alarm = 0; alarm < 12; ++alarm) Instance(InstanceOf(screen))[v::alarm][alarm] = -1;
  }
  Set(screen, v::sparkspeed, 2);
  Set(screen, v::spark_maxlife, 300);
  const double spark = Make(ob_part_spark, 0, 0);
  EXPECT_GE(Get(spark, v::y), 545);
  EXPECT_LE(Get(spark, v::y), 590);
  EXPECT_GE(Get(spark, v::sprk_life), 15);
  EXPECT_LE(Get(spark, v::sprk_life), 190);
  // Burning does not follow the common speed; moving does.
  Set(spark, v::sprk_speed, 2.5);
  Set(spark, v::sprk_life, 100);
  DoStep();
  EXPECT_NEAR(Get(spark, v::sprk_life), 97.5, 1e-9);
  // The common speed is the results screen's, which eases it step by step.
  EXPECT_GT(Get(spark, v::global_speed), 0);
  EXPECT_EQ(Get(spark, v::max_life), 300);
  DoStep();
  // Moving scales by the common speed the spark read at its step (the
  // screen has eased it on since).
  EXPECT_GT(Get(spark, v::speed), Get(spark, v::default_speed) * 2.5);
  Set(spark, v::sprk_life, 1);
  DoStep();
  EXPECT_GE(Get(spark, v::sprk_life), 15);  // spent: it started again
  EXPECT_EQ(Get(spark, v::sprk_life), Get(spark, v::sprk_life_default));
}

// ---------------------------------------------------------------------------
// Clouds, fireworks

TEST_F(GameEffectObjectsTest, CloudsScrollInTheIntroAndWrapOnlyBeforeTheStart) {
  const double player = MakePlayer(0, 0);
  Set(player, v::force_thrust_max, 10);
  Set(player, v::cutscene_slowmo, 0);
  const double cloud = Make(ob_cloud, 0, 0);
  DoStep();  // Alarm 0 picks the parallax
  const double parallax = Get(cloud, v::parallax_mod);
  const double perStep = 1.25 * 10 * (1 + parallax * 0.05);
  const double before = Get(cloud, v::x);
  DoStep();
  EXPECT_NEAR(before - Get(cloud, v::x), perStep, 1e-3);
  for (int guard = 0; guard < 1000 && Get(cloud, v::x) >= -300 + perStep; ++guard) DoStep();
  DoStep();  // this step passes -300: the offset wraps by the room width
  const double passed = Get(cloud, v::x);
  EXPECT_LT(passed, -300);
  DoStep();  // and the cloud is placed 1.25 room widths further right
  EXPECT_NEAR(Get(cloud, v::x), passed + 1.25 * 2000 - perStep, 1e-3);  // x is single precision
  Set(player, v::started, 1);
  Set(cloud, v::intro_offset, 1000);
  DoStep();
  EXPECT_NEAR(Get(cloud, v::x), -1250, 1e-6);  // left of -300 and staying
}

TEST_F(GameEffectObjectsTest, FireworksShowEachFrameTwoStepsAndEndWithTheLast) {
  fakes.frameCounts[-1] = 1;
  const double one = Make(ob_fireworks, 0, 0);
  EXPECT_EQ(StepsUntilGone(one, 10), 2);
  fakes.frameCounts[-1] = 4;
  const double four = Make(ob_fireworks, 0, 0);
  EXPECT_EQ(StepsUntilGone(four, 20), 8);
}

}  // namespace
