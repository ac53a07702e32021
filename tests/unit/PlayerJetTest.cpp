// The player's jet on a test instance: creation, thrust, hits and contact
// cooldown, death, the evasion roll, room edges and gravity, near misses,
// ground contact and the rocket slots. Frames are run by hand in the
// runtime's order (alarms, Step, collisions, End Step); sounds, the game
// speed and the gamepad go to recording fakes through the link table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_GPU.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

struct Recorded {
  std::vector<std::tuple<int, bool>> plays;         // sound, looped
  std::vector<std::tuple<int, double, double>> gains;  // sound, gain, time
  std::vector<double> gameSpeeds;
  std::set<int> looping;
} rec;

void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}
void FakeZero(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(0); }
void FakePlay(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int sound = KVGI32(args, 0);
  const bool loop = KVGI32(args, 2) != 0;
  rec.plays.emplace_back(sound, loop);
  if (loop) rec.looping.insert(sound);
  result = MakeRealValue(0);
}
void FakeGain(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  rec.gains.emplace_back(KVGI32(args, 0), ValueToReal(args[1]), ValueToReal(args[2]));
}
void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(rec.looping.count(KVGI32(args, 0)) ? 1 : 0);
}
void FakeGameSpeed(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  rec.gameSpeeds.push_back(ValueToReal(args[0]));
}

void PointLinkAt(GameFunctionLink link, const char* fakeName, BuiltinFunction handler) {
  int index = -1;
  if (!FindFunctionIndex(fakeName, &index)) {
    AddBuiltinFunction(fakeName, handler, -1, 0);
    FindFunctionIndex(fakeName, &index);
  }
  GameFunctionLinks[link].index = index;
}

// Every object of the game, so that whatever the jet creates exists.
struct ObjectName {
  const char* name;
  int32_t number;
};
constexpr ObjectName kObjects[] = {
#define GAME_OBJECT(name, number, parent, sprite, mask, depth, persistent, visible, solid) {#name, number},
#include "game_tables/Objects.inc"
};

int userEvent0Runs = 0;

// The drawing state calls of one Draw event, in order.
std::vector<std::string> drawStateLog;
void LogShaderSet(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  drawStateLog.push_back("shader " + std::to_string(KVGI32(args, 0)));
}
void LogShaderReset(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { drawStateLog.push_back("reset"); }
void LogAlpha(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  drawStateLog.push_back("alpha " + std::to_string(ValueToReal(args[0])));
}

// Puts recorders in place of the shader and alpha built-ins for one test.
class DrawStateRecorder {
 public:
  DrawStateRecorder() {
    drawStateLog.clear();
    for (auto& [name, fake, saved] : handlers_) {
      int index = -1;
      FindFunctionIndex(name, &index);
      GetBuiltinFunction(index, nullptr, &saved, nullptr);
      ReplaceBuiltinHandler(name, fake);
    }
  }
  ~DrawStateRecorder() {
    for (auto& [name, fake, saved] : handlers_) ReplaceBuiltinHandler(name, saved);
  }

 private:
  std::tuple<const char*, BuiltinFunction, BuiltinFunction> handlers_[3] = {
      {"shader_set", LogShaderSet, nullptr},
      {"shader_reset", LogShaderReset, nullptr},
      {"draw_set_alpha", LogAlpha, nullptr}};
};

class PlayerJetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessMode = true;
    PrepareGameCodeForTests();
    PointLinkAt(FN_audio_play_sound, "test_play", FakePlay);
    PointLinkAt(FN_audio_sound_gain, "test_gain", FakeGain);
    PointLinkAt(FN_audio_is_playing, "test_is_playing", FakeIsPlaying);
    PointLinkAt(FN_game_set_speed, "test_game_speed", FakeGameSpeed);
    for (GameFunctionLink link : {FN_audio_sound_pitch, FN_audio_stop_sound, FN_audio_pause_sync_group,
                                  FN_audio_play_sound_at, FN_part_particles_create, FN_gamepad_set_axis_deadzone,
                                  FN_window_mouse_set}) {
      PointLinkAt(link, "test_nothing", FakeNothing);
    }
    for (GameFunctionLink link : {FN_gamepad_button_check, FN_gamepad_button_check_pressed,
                                  FN_gamepad_button_check_released, FN_gamepad_axis_value}) {
      PointLinkAt(link, "test_zero", FakeZero);
    }
  }

  void SetUp() override {
    rec = Recorded{};
    userEvent0Runs = 0;
    IO_Init();
    IO_StartStep();  // the first step after start-up takes no input
    SetCompiledScriptTable(eventtest::kHandlerTable.data(), eventtest::kHandlerCount);
    for (const ObjectName& object : kObjects) world.AddObject(object.number, object.name);
    CGameObject* jetObject = GetObject(ob_player.number);
    eventtest::AddHandler(*jetObject, ev_other, 10, 0);
    eventtest::Actions()[0] = [](CInstance* self, CInstance* other) {
      ++userEvent0Runs;
      tsl_Object_ob_player_Other_10(self, other);
    };
    world.room.width = 1920;
    world.room.height = 1080;
    jet = world.AddInstance(ob_player.number);
    Frame frame("tsl_test", jet, jet);
    frame.self[v::x] = 600;
    frame.self[v::y] = 400;
    global[v::current_mode_played] = 0;
    global[v::key_thrust] = 'W';
    global[v::key_roll] = 'R';
    global[v::key_weapon] = 'E';
    global[v::key_aftrbrn] = 'Q';
    global[v::key_minigun] = 'F';
    global[v::controller] = "keyboard";
    global[v::sys_sfx_volume] = 1;
    global[v::won] = 0;
    global[v::location] = "sky";
    global[v::wview] = 1280;
    global[v::ac_damage_factor] = 1;
    global[v::ac_delay_damage] = 0;
    for (Slot flag : {v::newgameplus, v::stat_retries, v::mission_order_unlocked_num, v::sys_debug, v::custom_player,
                      v::cheat_godmode, v::sys_showmode, v::debug_collectstats, v::acc_thrust_toggle,
                      v::acc_afterburner_toggle, v::acc_minigun_toggle, v::flytoclouds}) {
      global[flag] = 0;
    }
    global[v::s_module_state] = 0;
    for (Slot store : {v::steam_achievements, v::gog_achievements, v::local_achievements}) global[store] = 0;
    global[v::current_mission_played] = 1;
    global[v::last_room] = 99;
    tsl_Object_ob_player_Create_0(jet, jet);
  }
  void TearDown() override {
    IO_ClearAll();
    eventtest::Actions()[0] = nullptr;
  }

  // The jet launched, at full control, as after the start sequence.
  void Launch() {
    Frame frame("tsl_test", jet, jet);
    frame.self[v::started] = 1;
    frame.self[v::started_stage] = 4;
    frame.self[v::cutscene_checked] = 1;
    frame.self[v::start_control_t] = 1;
    frame.self[v::y] = frame.self[v::y_default_pos];
  }

  // One frame in the runtime's order: input, alarms, Step, collisions, End Step.
  void RunFrame(const std::function<void()>& collisions = nullptr) {
    IO_StartStep();
    Frame frame("tsl_test", jet, jet);
    for (int alarm : {0, 1, 2, 5}) {
      const Value left = frame.self[v::alarm][alarm];
      if (left > 0) {
        frame.self[v::alarm][alarm] = left - 1;
        if (left == 1) RunAlarm(alarm);
      }
    }
    tsl_Object_ob_player_Step_0(jet, jet);
    if (collisions) collisions();
    tsl_Object_ob_player_Step_2(jet, jet);
  }
  void RunAlarm(int alarm) {
    switch (alarm) {
      case 0: tsl_Object_ob_player_Alarm_0(jet, jet); break;
      case 1: tsl_Object_ob_player_Alarm_1(jet, jet); break;
      case 2: tsl_Object_ob_player_Alarm_2(jet, jet); break;
      case 5: tsl_Object_ob_player_Alarm_5(jet, jet); break;
    }
  }
  Value Get(Slot slot) {
    Frame frame("tsl_test", jet, jet);
    return frame.self[slot];
  }
  Value Get(BuiltinVar variable) {
    Frame frame("tsl_test", jet, jet);
    return frame.self[variable];
  }
  template <typename Variable>
  void Set(Variable variable, const Value& value) {
    Frame frame("tsl_test", jet, jet);
    frame.self[variable] = value;
  }
  CInstance* Add(Object object, double x, double y) {
    CInstance* instance = world.AddInstance(object.number);
    Frame frame("tsl_test", instance, instance);
    frame.self[v::x] = x;
    frame.self[v::y] = y;
    return instance;
  }
  // The jet ready to take a contact: full health, no hit this step, no roll,
  // invulnerability, dash or contact cooldown running.
  void ReadyForContact() {
    for (const auto& [slot, value] : {std::pair{v::hp, 100}, {v::hit, 0}, {v::roll_mode, 0}, {v::nerability_mode, 0},
                                      {v::dash_invinci_timer, -1}, {v::boss_hit_timer, -1}}) {
      Set(slot, value);
    }
  }
  // A boss body on the jet, intact as its creation leaves it.
  CInstance* AddBody(Object object) {
    CInstance* body = Add(object, 600, 400);
    Frame frame("tsl_test", body, body);
    frame.self[v::destroyed] = 0;
    return body;
  }
  int Count(Object object) {
    Frame frame("tsl_test", jet, jet);
    return int(instance_number(object).Real());
  }
  bool GainSet(int sound, double gain, double time) {
    for (const auto& [s, g, t] : rec.gains) {
      if (s == sound && std::abs(g - gain) < 1e-9 && t == time) return true;
    }
    return false;
  }

  TargetWorld world;
  CInstance* jet = nullptr;
};

// ---------------------------------------------------------------------------

TEST_F(PlayerJetTest, CreationGivesThePlainStateAndStartsBelowItsPlace) {
  EXPECT_EQ(Get(v::hp).Real(), 30);
  EXPECT_EQ(Get(v::y).Real(), 900);
  EXPECT_EQ(Get(v::cam_compensate).Real(), -500);
  EXPECT_EQ(Get(v::countdown_wait).Real(), 60);
  EXPECT_EQ(Get(v::mask_index).Real(), 0);
  EXPECT_EQ(Get(v::railgun_aim_id).Real(), -4);
  EXPECT_EQ(Count(ob_started_gui), 1);
  EXPECT_EQ(Count(ob_dangercontrol), 1);
  Frame frame("tsl_test", jet, jet);
  EXPECT_EQ(global[v::autoroll].Real(), 0);
  EXPECT_EQ(global[v::pl_weapon][1][0], "ROCKET HIVE");
}

TEST_F(PlayerJetTest, ModulesCombineInTheirOrderAndTheGodModeWins) {
  Frame frame("tsl_test", jet, jet);
  for (int module = 0; module < 19; ++module) global[v::s_module_state][module][0] = module == 9 || module == 11 ? 3 : 1;
  global[v::sys_debug] = 1;
  global[v::cheat_godmode] = true;
  tsl_Object_ob_player_Create_0(jet, jet);
  EXPECT_NEAR(Get(v::minigun_reload_time_basic).Real(), 1.9, 1e-9);
  EXPECT_NEAR(Get(v::minigun_damage).Real(), 7.04, 1e-9);
  EXPECT_NEAR(Get(v::minigun_degrad_rate).Real(), 0.48, 1e-9);
  EXPECT_NEAR(Get(v::minigun_reload_time).Real(), 1.9, 1e-9);
  EXPECT_EQ(global[v::player_hp_max].Real(), 1);
  EXPECT_EQ(Get(v::hp).Real(), 99999999);
  global[v::sys_debug] = 0;
}

TEST_F(PlayerJetTest, ThrustRampsToItsCeilingAndReleaseFadesTheEngineOut) {
  Launch();
  IO_OnKeyDown('W', false);
  std::vector<double> force;
  for (int frame = 1; frame <= 44; ++frame) {
    RunFrame();
    force.push_back(Get(v::force_thrust).Real());
  }
  EXPECT_NEAR(force[0], 0.12, 1e-9);
  EXPECT_NEAR(force[41], 5.04, 1e-9);
  EXPECT_NEAR(force[42], 5, 1e-9);
  EXPECT_NEAR(force[43], 5, 1e-9);
  IO_OnKeyUp('W');
  RunFrame();
  EXPECT_EQ(Get(v::force_thrust).Real(), 0);
  EXPECT_TRUE(GainSet(0, 0, 700));
}

TEST_F(PlayerJetTest, AHitStopsTheGameAndContactsCountAgainAfterTheInvulnerability) {
  Launch();
  CInstance* beam = Add(ob_enemy_laserbeam, 600, 400);
  {
    Frame frame("tsl_test", beam, beam);
    frame.self[v::stage] = 1;
    frame.self[v::dmg] = 10;
  }
  RunFrame([&] {
    Frame frame("tsl_test", jet, jet);
    damage_player(10, "collision");
  });
  EXPECT_EQ(Get(v::hp).Real(), 20);
  EXPECT_EQ(rec.gameSpeeds, std::vector<double>{5});
  EXPECT_EQ(Get(v::nerability_mode).Real(), 1);
  const auto contact = [&] { tsl_Object_ob_player_Collision_ob_enemy_laserbeam(jet, beam); };
  for (int frame = 1; frame <= 20; ++frame) {
    RunFrame(contact);
    ASSERT_EQ(Get(v::hp).Real(), 20) << "frame " << frame;
  }
  RunFrame(contact);
  EXPECT_EQ(Get(v::hp).Real(), 10);
  EXPECT_EQ(Get(v::boss_hit_timer).Real(), 49);  // 50, less this frame's End Step
  // A beam out of its firing phase never hurts.
  {
    Frame frame("tsl_test", beam, beam);
    frame.self[v::stage] = 0;
  }
  for (int frame = 0; frame < 80; ++frame) RunFrame(contact);
  EXPECT_EQ(Get(v::hp).Real(), 10);
}

TEST_F(PlayerJetTest, DeathRunsOnceAndKeepsTheDefeatMusicPlaying) {
  Launch();
  CInstance* gui = Add(ob_gameplay_gui, 0, 0);
  CInstance* defeat = Add(ob_defeat, 0, 0);
  Frame frame("tsl_test", jet, jet);
  global[v::s_stat_deaths_game] = 0;
  Set(v::hp, -5);
  RunFrame();
  RunFrame();
  EXPECT_EQ(Get(v::dead).Real(), 1);
  EXPECT_EQ(Get(v::hp).Real(), 0);
  EXPECT_EQ(global[v::s_stat_deaths_game].Real(), 1);
  EXPECT_EQ(userEvent0Runs, 1);
  EXPECT_FALSE(bool(Get(v::visible)));
  {
    Frame guiFrame("tsl_test", gui, gui);
    EXPECT_EQ(Value(guiFrame.self[v::alarm][1]).Real(), 15);
  }
  {
    Frame defeatFrame("tsl_test", defeat, defeat);
    EXPECT_EQ(defeatFrame.self[v::trigger].Real(), 1);
  }
  int looped36 = 0;
  for (const auto& [sound, loop] : rec.plays) looped36 += sound == 36 && loop;
  EXPECT_EQ(looped36, 1);

  // In arcade mode the same death counts nothing.
  global[v::current_mode_played] = 2;
  tsl_Object_ob_player_Create_0(jet, jet);
  Launch();
  Set(v::hp, 0.000005);
  RunFrame();
  EXPECT_EQ(Get(v::dead).Real(), 1);
  EXPECT_EQ(global[v::s_stat_deaths_game].Real(), 1);
}

TEST_F(PlayerJetTest, APressRollsWithinItsBufferAndTheRollLastsThirtyTwoFrames) {
  Launch();
  Frame frame("tsl_test", jet, jet);
  global[v::s_stat_evasions] = 0;
  Set(v::roll_cooldown, 1);
  Set(v::roll_cooldown_time, 25);  // the cooldown ends 5 frames after the press
  IO_OnKeyDown('R', false);
  RunFrame();
  IO_OnKeyUp('R');
  int started = 0;
  for (int n = 2; n <= 12 && started == 0; ++n) {
    RunFrame();
    if (Get(v::roll_mode) == 1) started = n;
  }
  ASSERT_GT(started, 0);
  EXPECT_LE(started, 10);
  EXPECT_EQ(global[v::s_stat_evasions].Real(), 1);
  EXPECT_EQ(Get(v::roll_cooldown_time_default).Real(), 45);
  std::vector<double> progress{Get(v::roll_prog).Real()};
  for (int n = 2; n <= 33; ++n) {
    RunFrame();
    progress.push_back(Get(v::roll_mode) == 1 ? Get(v::roll_prog).Real() : -1);
  }
  EXPECT_LT(progress[30], 1);  // frame 31 of the roll
  EXPECT_EQ(progress[31], -1);  // frame 32: progress reached 1 and the roll ended
}

TEST_F(PlayerJetTest, EdgesPushBackAndTurnTheNoseAndGravityFollowsTheControl) {
  Launch();
  Set(v::x, 0);
  Set(v::y, 300);
  Set(v::image_angle, 170);
  Set(v::hspeed, 0);
  RunFrame();
  EXPECT_NEAR(Get(v::image_angle).Real(), 161.5, 1e-6);
  EXPECT_NEAR(Get(v::hspeed).Real(), 0.3, 1e-6);
  EXPECT_NEAR(Get(v::gravity).Real(), 0.0325, 1e-6);
  Set(v::start_control_t, 0.5);
  Set(v::x, 600);
  Set(v::speed, 12);
  RunFrame();
  EXPECT_NEAR(Get(v::speed).Real(), Get(v::max_speed).Real(), 1e-6);
  EXPECT_NEAR(Get(v::gravity).Real(), 0.0325 * 0.525, 1e-6);  // control climbs 0.025 a frame
  Frame frame("tsl_test", jet, jet);
  global[v::location] = "orbit";
  RunFrame();
  EXPECT_EQ(Get(v::gravity).Real(), 0);
}

TEST_F(PlayerJetTest, ABulletPassingWithinSeventyPixelsIsANearMiss) {
  Launch();
  Set(v::evade_popup_enabled, 1);
  for (const auto& [distance, expected] : {std::pair{70.0, 3.0}, std::pair{80.0, -1.0}}) {
    Set(v::evade_timer, -1);
    Set(v::hspeed, 5);
    CInstance* bullet = Add(ob_enemy0_bullet, Get(v::x).Real(), Get(v::y).Real() + distance);
    {
      Frame frame("tsl_test", bullet, bullet);
      frame.self[v::hspeed] = 5;
    }
    RunFrame();
    EXPECT_EQ(Get(v::evade_timer).Real(), expected) << distance;
    Frame frame("tsl_test", bullet, bullet);
    instance_destroy();
  }
}

TEST_F(PlayerJetTest, GroundContactBouncesInArcadeModeAndCrashesOtherwise) {
  Launch();
  CInstance* ground = Add(ob_ground, 0, 800);
  (void)ground;
  Frame frame("tsl_test", jet, jet);
  global[v::current_mode_played] = 2;
  Set(v::y, 805);
  Set(v::speed, 0);
  Set(v::direction, 270);
  Set(v::hp, 30);
  tsl_Object_ob_player_Step_0(jet, jet);
  EXPECT_EQ(Get(v::hp).Real(), 20);
  EXPECT_NEAR(Get(v::direction).Real(), 90, 1e-6);
  EXPECT_NEAR(Get(v::speed).Real(), 8, 1e-6);
  EXPECT_EQ(Get(v::y).Real(), 799);
  global[v::current_mode_played] = 0;
  Set(v::y, 805);
  tsl_Object_ob_player_Step_0(jet, jet);
  EXPECT_EQ(Get(v::hp).Real(), -100);
  EXPECT_EQ(Get(v::hit_flash).Real(), 0);
}

TEST_F(PlayerJetTest, FourRocketSlotsReloadAndATapWithNoneFreeFiresNothing) {
  Launch();
  const auto tap = [&] {
    IO_OnKeyDown('E', false);
    RunFrame();
    IO_OnKeyUp('E');
    RunFrame();
    for (int n = 0; n < 4; ++n) RunFrame();  // past the cooldown
  };
  for (int n = 0; n < 4; ++n) tap();
  EXPECT_EQ(Count(ob_player_rocket), 4);
  tap();
  EXPECT_EQ(Count(ob_player_rocket), 4);
  EXPECT_EQ(Get(v::weapon_firemain).Real(), 0);
  for (int n = 0; n < 360; ++n) RunFrame();
  Frame frame("tsl_test", jet, jet);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Value(frame.self[v::rocket_reload_timer][i]).Real(), 0) << i;
  tap();
  EXPECT_EQ(Count(ob_player_rocket), 5);
}

TEST_F(PlayerJetTest, MissingNeighboursAndUnknownWeaponsAreHandledSoundly) {
  // No start banner, no ground: the start sequence runs to launch anyway.
  Frame frame("tsl_test", jet, jet);
  Instance& self = frame.self;
  Instance& other = frame.other;
  with (ob_started_gui) instance_destroy();
  for (int n = 0; n < 200 && Get(v::started) == 0; ++n) RunFrame();
  EXPECT_EQ(Get(v::started).Real(), 1);
  // An aimed-at enemy that is gone is forgotten.
  CInstance* enemy = Add(ob_enemy_papa, 0, 0);
  Set(v::railgun_aim_id, Value(double(enemy->id)));
  {
    Frame enemyFrame("tsl_test", enemy, enemy);
    instance_destroy();
  }
  RunFrame();
  EXPECT_EQ(Get(v::railgun_aim_id).Real(), -4);
  // A special weapon the jet does not carry drops the request.
  global[v::weapon][0] = 7;
  Set(v::weapon_firesub, 1);
  RunFrame();
  EXPECT_EQ(Get(v::weapon_firesub).Real(), 0);
  // A shield shot too weak for a drone spaces by one drone, not by zero.
  global[v::weapon][0] = 4;
  Set(v::weapon_power, 1);
  Set(v::weapon_firesub, 1);
  RunFrame();
  EXPECT_EQ(Get(v::shielddrone_count).Real(), 0);
  EXPECT_EQ(Get(v::shielddrone_angle_step).Real(), 360);
}

TEST_F(PlayerJetTest, AContinuousBurnLocksAfterOneHundredSeventyTwoFramesAndCools) {
  Launch();
  IO_OnKeyDown('Q', false);
  int burning = 0;
  for (int n = 0; n < 200 && Get(v::aftrbrn_lock) == 0; ++n) {
    RunFrame();
    if (Get(v::tip_afterburn) == 1) ++burning;
  }
  EXPECT_EQ(burning, 172);
  EXPECT_EQ(Get(v::aftrbrn_lock).Real(), 1);
  EXPECT_NEAR(Get(v::max_speed).Real(), 10, 0.01);
  IO_OnKeyUp('Q');
  int cooling = 0;
  while (Get(v::aftrbrn_lock) == 1 && cooling < 400) {
    RunFrame();
    ++cooling;
  }
  EXPECT_EQ(Get(v::aftrbrn_lock).Real(), 0);
  EXPECT_NEAR(cooling, 181, 2);
}

TEST_F(PlayerJetTest, GunTypesShapeTheShot) {
  Launch();
  Frame frame("tsl_test", jet, jet);
  Instance& self = frame.self;
  Instance& other = frame.other;
  const struct {
    int gunType;
    int bullets;
    double shotsCounted;
  } cases[] = {{0, 1, 1}, {1, 4, 8}, {2, 0, 2}, {3, 0, 2}};
  for (const auto& c : cases) {
    with (ob_player_bullet) instance_destroy();
    global[v::s_stat_shots_fired] = 0;
    Set(v::gun_type, c.gunType);
    Set(v::minigun_reload, 1);
    IO_OnKeyDown('F', false);
    RunFrame();
    IO_OnKeyUp('F');
    RunFrame();
    EXPECT_EQ(Count(ob_player_bullet), c.bullets) << c.gunType;
    EXPECT_EQ(global[v::s_stat_shots_fired].Real(), c.shotsCounted) << c.gunType;
    if (c.gunType >= 2) EXPECT_EQ(global[v::alt_weapon_damage].Real(), 1);
  }
  EXPECT_EQ(Count(ob_laser_alt), 1);
}

TEST_F(PlayerJetTest, TheRollBlendsTheRollFramesInSmoothly) {
  Launch();
  RunFrame();
  EXPECT_NEAR(Get(v::img_index_use).Real(), Get(v::image_index).Real(), 1e-9);
  Set(v::roll_prog, 0.5);
  Set(v::roll_mode, 1);
  Set(v::roll_cooldown, 1);
  RunFrame();
  // The roll advanced one step past half-way: 16 frames times the smooth
  // step of about 0.53.
  const double blend = Get(v::img_index_use).Real() - Get(v::image_index).Real();
  EXPECT_GT(blend, 8.5);
  EXPECT_LT(blend, 9.2);
}

TEST_F(PlayerJetTest, SpeedLineTrailsHoldTheWingTipsOfTheFramesBefore) {
  Launch();
  Set(v::x, 100);
  Set(v::y, 100);
  Set(v::image_angle, 0);
  Set(v::linew1, 1);  // settled at the offsets of frame 0: 1 and 2
  Set(v::linew2, 2);
  for (int n = 0; n < 14; ++n) RunFrame();
  Frame frame("tsl_test", jet, jet);
  for (int row = 0; row < 12; ++row) {
    EXPECT_NEAR(Value(frame.self[v::a_linelist][row][0]).Real(), 112, 1e-6) << row;
    EXPECT_NEAR(Value(frame.self[v::a_linelist][row][1]).Real(), 101, 1e-6) << row;
    EXPECT_NEAR(Value(frame.self[v::a_linelist2][row][1]).Real(), 98, 1e-6) << row;  // the other wing, 2 up
  }
}

TEST_F(PlayerJetTest, AStuckPlayerGetsOneHintPerRunOnTheThirdAttempt) {
  Frame frame("tsl_test", jet, jet);
  for (int entry = 0; entry < 16; ++entry) global[v::story_dialogue][entry][0] = 0;
  for (Slot flag : {v::igh_evasion, v::igh_rocket, v::igh_special}) global[flag] = 0;
  // The hint's radio call reads the mission's state and selects the body font.
  global[v::current_mode_played] = 0;
  global[v::s_mission_complete][global[v::current_mission_played].Int()][0] = 0;
  global[v::font_text] = -1;
  global[v::dial_txt_size_alt1] = 1;
  global[v::dial_txt_cutoff] = 1;
  const auto hintAt = [&](int retries, int rolls, int rockets, int charged) {
    global[v::stat_retries] = retries;
    global[v::total_stat_rolls] = rolls;
    global[v::total_stat_weapon] = rockets;
    global[v::total_stat_weapon_charged] = charged;
    Set(v::dia, "none");
    tsl_Object_ob_player_Create_0(jet, jet);
    return Value(Get(v::dia));
  };
  EXPECT_EQ(hintAt(1, 0, 0, 0), "none");
  EXPECT_EQ(hintAt(3, 0, 0, 0), "none");
  EXPECT_EQ(hintAt(2, 2, 0, 0), "Dialogue/Ingame/evasion_hint.csv");
  EXPECT_EQ(Count(ob_inmission_dialogue), 1);
  EXPECT_EQ(hintAt(2, 0, 0, 0), "Dialogue/Ingame/rocket_hint.csv");  // the evasion hint was given
  global[v::igh_evasion] = 0;
  global[v::igh_rocket] = 0;
  EXPECT_EQ(hintAt(2, 3, 5, 0), "Dialogue/Ingame/special_hint.csv");
  global[v::newgameplus] = 1;
  EXPECT_EQ(hintAt(2, 0, 0, 0), "none");
  global[v::newgameplus] = 0;
  global[v::stat_retries] = 0;
}

TEST_F(PlayerJetTest, TheEndingSceneAnimatesAndTheClimbTurnsTheJetUp) {
  Launch();
  Set(v::flytoclouds, 1);
  Set(v::direction, 0);
  Set(v::speed, 6);
  RunFrame();
  EXPECT_NEAR(Get(v::direction).Real(), 90 / 25.0, 1e-6);
  EXPECT_NEAR(Get(v::start_control_t).Real(), 0.975, 1e-6);
  Set(v::sprite_index, 1015);
  Set(v::image_index, 35.8);
  const int flashes = Count(ob_flash);
  RunFrame();
  EXPECT_NEAR(Get(v::image_index).Real(), 36.1, 1e-4);  // image_index is stored as a float
  EXPECT_EQ(Count(ob_flash), flashes + 1);
  Set(v::image_index, 92.8);
  RunFrame();
  EXPECT_NEAR(Get(v::image_index).Real(), 92.9, 1e-4);
}

TEST_F(PlayerJetTest, TheStallPullsUpNearTheGroundAndWaitsForOne) {
  Launch();
  Set(v::stall_mod, 1);
  Set(v::y, 700);
  RunFrame();  // no ground in the room: nothing to stall against
  EXPECT_EQ(Get(v::stalling).Real(), 0);
  Add(ob_ground, 0, 800);
  RunFrame();
  EXPECT_EQ(Get(v::stalling).Real(), 1);
  EXPECT_EQ(Get(v::force_thrust).Real(), 0);
  Set(v::y, 650);  // inside the band: still stalling
  RunFrame();
  EXPECT_EQ(Get(v::stalling).Real(), 1);
  Set(v::y, 550);  // more than stall_limit above the ground
  RunFrame();
  EXPECT_EQ(Get(v::stalling).Real(), 0);
}

// Every body the jet can ram, with the values of its contact row.
struct BodyRow {
  const char* name;
  Object body;
  void (*contact)(CInstance*, CInstance*);
  int cooldown;  // 0: none
  double damage, newGamePlusDamage;
  bool autoroll;
};
const BodyRow kBodyRows[] = {
    {"ob_boss_first", ob_boss_first, tsl_Object_ob_player_Collision_ob_boss_first, 30, 10, 10, true},
    {"ob_boss_core", ob_boss_core, tsl_Object_ob_player_Collision_ob_boss_core, 50, 5, 10, true},
    {"ob_submarine_tower", ob_submarine_tower, tsl_Object_ob_player_Collision_ob_submarine_tower, 30, 10, 10, true},
    {"ob_submarine_body", ob_submarine_body, tsl_Object_ob_player_Collision_ob_submarine_body, 50, 10, 10, true},
    {"ob_battery", ob_battery, tsl_Object_ob_player_Collision_ob_battery, 50, 10, 10, true},
    {"ob_serpent_head", ob_serpent_head, tsl_Object_ob_player_Collision_ob_serpent_head, 0, 10, 10, true},
    {"ob_nuke_warhead", ob_nuke_warhead, tsl_Object_ob_player_Collision_ob_nuke_warhead, 50, 10, 10, false},
    {"ob_hitbox_armada_track_l", ob_hitbox_armada_track_l, tsl_Object_ob_player_Collision_ob_hitbox_armada_papa, 50, 10, 10, true},
    {"ob_boss_core_bumper", ob_boss_core_bumper, tsl_Object_ob_player_Collision_ob_boss_core_bumper, 50, 5, 5, true},
    {"ob_battery_engine", ob_battery_engine, tsl_Object_ob_player_Collision_ob_battery_engine, 50, 5, 5, true},
    {"ob_quadmech_bigarm", ob_quadmech_bigarm, tsl_Object_ob_player_Collision_ob_quadmech_bigarm, 50, 5, 5, true},
    {"ob_boss_quadmech", ob_boss_quadmech, tsl_Object_ob_player_Collision_ob_boss_quadmech, 50, 10, 10, true},
    {"ob_nuke_part", ob_nuke_part, tsl_Object_ob_player_Collision_ob_nuke_part, 50, 10, 10, true},
};

TEST_F(PlayerJetTest, EveryRammedBodyDealsItsRowsDamageAndShutsTheGuardForItsCooldown) {
  Launch();
  global[v::ac_damage_factor] = 1.5;
  for (const bool newGamePlus : {false, true}) {
    global[v::newgameplus] = newGamePlus;
    for (const BodyRow& row : kBodyRows) {
      SCOPED_TRACE(std::string(row.name) + (newGamePlus ? " in a new game plus" : ""));
      CInstance* body = AddBody(row.body);
      ReadyForContact();
      row.contact(jet, body);
      const double damage = (newGamePlus ? row.newGamePlusDamage : row.damage) * 1.5;
      EXPECT_DOUBLE_EQ(Get(v::hp).Real(), 100 - damage);
      EXPECT_EQ(Get(v::boss_hit_timer).Real(), row.cooldown > 0 ? row.cooldown : -1);
      // A second contact in the same step lands nothing more.
      row.contact(jet, body);
      EXPECT_DOUBLE_EQ(Get(v::hp).Real(), 100 - damage);
    }
  }
}

TEST_F(PlayerJetTest, ContactsAreDodgedByTheAutoRollAndSpareWreckedOrRollingJets) {
  Launch();
  global[v::autoroll] = 1;
  for (const BodyRow& row : kBodyRows) {
    SCOPED_TRACE(row.name);
    CInstance* body = AddBody(row.body);
    ReadyForContact();
    Set(v::roll_cooldown, 0);
    Set(v::aftrbrn_mode, 1);
    row.contact(jet, body);
    // The auto-roll turns the contact into a roll; the warhead is too big to dodge.
    EXPECT_EQ(Get(v::roll_mode).Real(), row.autoroll ? 1 : 0);
    EXPECT_EQ(Get(v::hp).Real(), row.autoroll ? 100 : 90);
  }
  global[v::autoroll] = 0;
  // Rolling, invulnerable, dashing or cooling down: no damage, no new cooldown.
  CInstance* body = Add(ob_boss_first, 600, 400);
  const std::tuple<Slot, double> guards[] = {
      {v::roll_mode, 1}, {v::nerability_mode, 1}, {v::dash_invinci_timer, 3}, {v::boss_hit_timer, 0}};
  for (const auto& [guard, value] : guards) {
    ReadyForContact();
    Set(guard, value);
    tsl_Object_ob_player_Collision_ob_boss_first(jet, body);
    EXPECT_EQ(Get(v::hp).Real(), 100);
    EXPECT_LE(Get(v::boss_hit_timer).Real(), 0);
  }
  // A wrecked conning tower is harmless; an intact one is not.
  CInstance* tower = AddBody(ob_submarine_tower);
  for (const bool wrecked : {true, false}) {
    ReadyForContact();
    {
      Frame frame("tsl_test", tower, tower);
      frame.self[v::destroyed] = wrecked;
    }
    tsl_Object_ob_player_Collision_ob_submarine_tower(jet, tower);
    EXPECT_EQ(Get(v::hp).Real(), wrecked ? 100 : 90);
    EXPECT_EQ(Get(v::boss_hit_timer).Real(), wrecked ? -1 : 30);
  }
}

// The jet's Draw event on the runtime's graphics device, with stand-in
// sprites (one clear pixel each) at every number it draws.
class PlayerJetDrawTest : public PlayerJetTest {
 protected:
  void SetUp() override {
    PlayerJetTest::SetUp();
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    NewDataFormat = true;
    // The start-up registers the blend built-ins with the device.
    if (int index = -1; !FindFunctionIndex("gpu_set_blendmode", &index)) {
      RegisterD3DFunctions();
      for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
        if (entry->index < 0) FindFunctionIndex(entry->name, &entry->index);
      }
    }
    std::vector<datawriter::SpriteDescription> sprites(1332);
    for (size_t n = 0; n < sprites.size(); ++n) {
      sprites[n].name = "spr_" + std::to_string(n);
      sprites[n].frames = {FilledImage(1, 1, 0, 0, 0, -1, -1)};
    }
    LoadWrittenSprites(image_, sprites);
    Set(v::sprite_index, 4);  // the jet's own sprite, which the test world's object lacks
    global[v::white_black_screen] = -1;  // the screen effect is off, as the start-up leaves it
  }
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    device_.Close();
    PlayerJetTest::TearDown();
  }

  RuntimeDevice device_;
  std::vector<uint8_t> image_;
};

TEST_F(PlayerJetDrawTest, TheJetBlinksWhileInvulnerableAndTheScreenEffectWinsOverTheBlink) {
  Launch();
  struct Case {
    double nerabilityMode, nerabMerge, outro, whiteBlackScreen;
    std::vector<std::string> shaders;
  };
  const Case cases[] = {
      {1, 1, 0, -1, {"shader 3", "reset"}},
      {1, 0, 0, -1, {"reset"}},
      {0, 1, 0, -1, {"reset"}},
      {1, 1, 1, -1, {"reset"}},  // the outro never blinks
      {0, 0, 0, 1, {"shader 3", "reset"}},
      {0, 0, 0, 0, {"shader 4", "reset"}},
      {1, 1, 0, 0, {"shader 3", "shader 4", "reset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "invulnerable " << c.nerabilityMode << ", blink " << c.nerabMerge
                                    << ", outro " << c.outro << ", screen " << c.whiteBlackScreen);
    Set(v::nerability_mode, c.nerabilityMode);
    Set(v::nerab_merge, c.nerabMerge);
    Set(v::outro, c.outro);
    global[v::white_black_screen] = c.whiteBlackScreen;
    DrawStateRecorder recorder;
    tsl_Object_ob_player_Draw_0(jet, jet);
    std::vector<std::string> shaders;
    for (const std::string& entry : drawStateLog) {
      if (entry.rfind("alpha", 0) != 0) shaders.push_back(entry);
    }
    EXPECT_EQ(shaders, c.shaders);
    // Every layer leaves the drawing alpha at 1.
    const auto lastAlpha = std::find_if(drawStateLog.rbegin(), drawStateLog.rend(),
                                        [](const std::string& entry) { return entry.rfind("alpha", 0) == 0; });
    ASSERT_NE(lastAlpha, drawStateLog.rend());
    EXPECT_EQ(*lastAlpha, "alpha 1.000000");
  }
}

TEST_F(PlayerJetTest, TheBlinkFlipsEveryThreeStepsOfTheInvulnerability) {
  Launch();
  RunFrame([&] {
    Frame frame("tsl_test", jet, jet);
    damage_player(10, "collision");
  });
  std::vector<double> blink;
  for (int n = 0; n < 24; ++n) {
    RunFrame();
    blink.push_back(Get(v::nerab_merge).Real());
  }
  // Alarm 1 starts with the invulnerability and flips the blink every three
  // steps; it stops once the invulnerability is over.
  const std::vector<double> expected = {1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(blink, expected);
}

TEST_F(PlayerJetDrawTest, TheEndingScenesJetIsAPlainSpriteAndNothingOnceTheSceneIsDone) {
  Launch();
  Set(v::sprite_index, 1015);
  Set(v::finalscene_done, 1);
  Set(v::nerability_mode, 1);
  DrawStateRecorder recorder;
  tsl_Object_ob_player_Draw_0(jet, jet);
  EXPECT_TRUE(drawStateLog.empty());
}

TEST_F(PlayerJetDrawTest, TheBombPreviewFadesItsDotsInAndOutAndTheReticleDrawsAtItsStrength) {
  Launch();
  global[v::weapon][0] = 2;
  Set(v::precise_aim, 1);
  Set(v::weapon_holdtimer, 40);
  Set(v::charge_reload_timer, 0);
  Set(v::aim_line_alpha, 1);
  Set(v::draw_railgun_aim, 1);
  DrawStateRecorder recorder;
  tsl_Object_ob_player_Draw_0(jet, jet);
  std::vector<double> alphas;
  for (const std::string& entry : drawStateLog) {
    if (entry.rfind("alpha ", 0) == 0) alphas.push_back(std::stod(entry.substr(6)));
  }
  // Layer 4, the dots j = 0, 3, 6, 9 rising, j = 102 to 117 falling, then the
  // preview's reset; the reticle at full strength and its reset.
  const std::vector<double> expected = {1, 0, 0.3, 0.6, 0.9, 0.9, 0.75, 0.6, 0.45, 0.3, 0.15, 1, 1, 1};
  ASSERT_EQ(alphas.size(), expected.size());
  for (size_t n = 0; n < expected.size(); ++n) EXPECT_NEAR(alphas[n], expected[n], 1e-6) << n;
}

}  // namespace
