// The game's effect scripts on test instances: particle systems and traces,
// wreckage, camera shake and lightning, explosion sounds and the boss death
// sequence, mission music and sound pausing. Sound built-ins are pointed at
// recording fakes through the link table, so the tests read what was asked
// of the mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/Graphics_API/VertexBufferSeam.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Run/CurrentEvent.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

// ---------------------------------------------------------------------------
// Recording fakes

struct Call {
  std::string name;
  std::vector<double> args;
};
std::vector<Call> calls;
std::set<int> playingSounds;
int realCreateDepth = -1;

struct Recorded {
  GameFunctionLink link;
  const char* name;
  double answer;
};
constexpr Recorded kRecorded[] = {
    {FN_audio_play_sound_at, "audio_play_sound_at", 1},
    {FN_audio_play_sound, "audio_play_sound", 1},
    {FN_audio_sound_gain, "audio_sound_gain", 0},
    {FN_audio_sound_pitch, "audio_sound_pitch", 0},
    {FN_audio_create_sync_group, "audio_create_sync_group", 7},
    {FN_audio_play_in_sync_group, "audio_play_in_sync_group", 1},
    {FN_audio_stop_sync_group, "audio_stop_sync_group", 0},
    {FN_audio_destroy_sync_group, "audio_destroy_sync_group", 0},
    {FN_audio_start_sync_group, "audio_start_sync_group", 0},
    {FN_audio_resume_sync_group, "audio_resume_sync_group", 0},
    {FN_audio_pause_sound, "audio_pause_sound", 0},
    {FN_audio_resume_sound, "audio_resume_sound", 0},
    {FN_draw_primitive_begin, "draw_primitive_begin", 0},
    {FN_draw_primitive_begin_texture, "draw_primitive_begin_texture", 0},
    {FN_draw_vertex, "draw_vertex", 0},
    {FN_draw_vertex_color, "draw_vertex_color", 0},
    {FN_draw_vertex_colour, "draw_vertex_colour", 0},
    {FN_draw_vertex_texture_color, "draw_vertex_texture_color", 0},
    {FN_draw_primitive_end, "draw_primitive_end", 0},
    {FN_draw_triangle_colour, "draw_triangle_colour", 0},
    {FN_gpu_set_blendmode, "gpu_set_blendmode", 0},
};

template <int N>
void Recorder(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  Call call{kRecorded[N].name, {}};
  for (int32_t i = 0; i < argc; ++i) call.args.push_back(ValueToReal(args[i]));
  calls.push_back(call);
  result = MakeRealValue(kRecorded[N].answer);
}

void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(playingSounds.count(ValueToInt32(args[0])) ? 1 : 0);
}

// The effect objects' Create events are not part of these tests: creating a
// sky laser gives it the node spacing and width its Create would.
void CreateDepthAsTheObjectsDo(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                               ScriptValue* args) {
  ScriptValue* pointers[4] = {&args[0], &args[1], &args[2], &args[3]};
  calls.push_back({"instance_create_depth", {ValueToReal(args[0]), ValueToReal(args[1]), ValueToReal(args[2])}});
  CallBuiltin(self, other, result, argc, realCreateDepth, pointers);
  if (ValueToInt32(args[3]) == ob_skylaser.number) {
    Of(Value(result))[v::node_len] = 48;
    Of(Value(result))[v::node_base_width] = 64;
  }
}

// The corners' (u*q, v*q, q) of the last perspective quad submitted: its
// vertices are colour (4 bytes), position (8), then those three floats.
std::vector<std::array<float, 3>> submittedWeights;
void FakeVertexSubmit(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  submittedWeights.clear();
  const VertexBufferRecord* buffer = VertexBuffer_Get(ValueToInt32(args[0]));
  for (int k = 0; buffer != nullptr && k < buffer->vertexCount; ++k) {
    std::array<float, 3> weights;
    std::memcpy(weights.data(), buffer->bytes + k * 24 + 12, sizeof(weights));
    submittedWeights.push_back(weights);
  }
}
void FakeUvs(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = NewTSLArray(0.0, 0.0, 0.5, 1.0).Release();
}
void FakeMinusOne(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(-1); }

template <int... N>
void PointRecorders(std::integer_sequence<int, N...>) {
  (PointLinkAt(kRecorded[N].link, (std::string("test_") + kRecorded[N].name).c_str(), Recorder<N>, -1), ...);
}

std::vector<Call> CallsNamed(const std::string& name) {
  std::vector<Call> named;
  for (const Call& call : calls) {
    if (call.name == name) named.push_back(call);
  }
  return named;
}

// The (x, y) of the vertices drawn since the calls were cleared.
std::vector<std::pair<double, double>> Vertices() {
  std::vector<std::pair<double, double>> points;
  for (const Call& call : calls) {
    if (call.name.rfind("draw_vertex", 0) == 0) points.push_back({call.args[0], call.args[1]});
  }
  return points;
}

// ---------------------------------------------------------------------------

class GameEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;  // the game's data file: the GPU state built-ins are there
    PrepareGameCodeForTests();
    FindFunctionIndex("instance_create_depth", &realCreateDepth);
    PointRecorders(std::make_integer_sequence<int, int(std::size(kRecorded))>());
    PointLinkAt(FN_audio_is_playing, "test_audio_is_playing", FakeIsPlaying, 1);
    PointLinkAt(FN_instance_create_depth, "test_instance_create_depth", CreateDepthAsTheObjectsDo, 4);
    PointLinkAt(FN_vertex_submit, "test_vertex_submit", FakeVertexSubmit, 3);
    PointLinkAt(FN_sprite_get_uvs, "test_sprite_get_uvs", FakeUvs, 2);
    PointLinkAt(FN_sprite_get_texture, "test_sprite_get_texture", FakeMinusOne, 2);
  }

  void SetUp() override {
    calls.clear();
    playingSounds.clear();
    runner = world.AddInstance(world.AddObject(0, "obj_runner")->index);
    for (const Object object :
         {ob_camera, ob_cloudcontrol, ob_cloudcontrol_night, ob_player, ob_ow_camera, ob_ow_carrier, ob_ow_gui, ob_loadoutcamera,
          ob_gameopening, ob_vn_dialogue, ob_pad_vibration, ob_listener, ob_screencontrol, ob_inmission_dialogue,
          ob_infinitegamecontroller, ob_effect_crash, ob_lightning, ob_rays, ob_circle_explosion,
          ob_outline_explosion, ob_skylaser, ob_energy_orb, ob_explosion_boss, ob_flash,
          ob_particle_explosiontrace, ob_fx_explosion_huge, ob_player_weapon_aoe_radius}) {
      world.AddObject(object.number, "test_object");
    }
    CurrentRoomIndex = 1;
    global[v::won] = false;
    global[v::dfx_stage] = -1;
  }

  void TearDown() override {
    ParticleSystems_DestroyAll();
    ParticleTypes_DestroyAll();
  }

  CInstance* Add(Object object) { return world.AddInstance(object.number); }
  // A player as its Create leaves it, before its outro.
  CInstance* AddPlayer() {
    CInstance* player = Add(ob_player);
    Of(player->id)[v::outroTimer] = 120;
    Of(player->id)[v::dead] = false;
    Of(player->id)[v::started] = false;
    return player;
  }
  int Count(Object object) { return instance_number(object).Int(); }

  TargetWorld world;
  CInstance* runner = nullptr;
};

// ---------------------------------------------------------------------------
// Particle systems

TEST_F(GameEffectsTest, ParticlesScriptMakesEverySystemAndTypeOnce) {
  Frame frame("tsl_test", runner, runner);
  const int systemsBefore = ParticleSystems_Count();
  const int typesBefore = ParticleTypes_Count();
  EXPECT_EQ(sc_particles().Real(), 0.0);
  EXPECT_EQ(ParticleSystems_Count() - systemsBefore, 23);
  EXPECT_EQ(ParticleTypes_Count() - typesBefore, 26);
  EXPECT_EQ(global[v::thrust_fric].Real(), -0.0125);
  EXPECT_EQ(global[v::thrust_spd].Real(), 0.225);

  const struct {
    Slot system;
    float depth;
  } depths[] = {{v::ps_thrusteff, -65}, {v::ps_flareeff, 0},         {v::psexplos, -75},
                {v::part_menudust, 60}, {v::ps_armfire_track, -8},   {v::part_dustburst, 0}};
  for (const auto& d : depths) {
    CParticleSystem* system = ParticleSystem_Get(Value(global[d.system]).Int());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->depth, d.depth);
    EXPECT_TRUE(system->automaticUpdate);
  }

  CParticleType* thrust = ParticleType_Get(Value(global[v::pt_thrusteff]).Int());
  ASSERT_NE(thrust, nullptr);
  EXPECT_EQ(thrust->speedIncrement, -0.0125f) << "the thrust friction is the type's speed increment";
  EXPECT_EQ(thrust->lifeMin, 15);
  EXPECT_EQ(thrust->lifeMax, 60);
  EXPECT_EQ(thrust->colour[0] & 0xFFFFFF, 0xFFFFFF) << "-1 draws white";

  CParticleType* back2 = ParticleType_Get(Value(global[v::pt_explosionback2]).Int());
  EXPECT_EQ(back2->colour[0] & 0xFFFFFF, 251 + 160 * 256 + 38 * 65536);
  CParticleType* fire = ParticleType_Get(Value(global[v::pt_boss_fire]).Int());
  EXPECT_EQ(fire->sprite, 211);
  EXPECT_EQ(fire->sizeMin, 1.0f);
  EXPECT_FLOAT_EQ(fire->sizeMax, 0.2f);
  EXPECT_TRUE(fire->angleRelative);
  CParticleType* dust = ParticleType_Get(Value(global[v::part_dust_particle]).Int());
  EXPECT_TRUE(dust->additive);
  EXPECT_EQ(dust->sprite, -1);
  CParticleType* left = ParticleType_Get(Value(global[v::pt_sp_left]).Int());
  EXPECT_EQ(left->directionMin, 330.0f);
  EXPECT_FLOAT_EQ(left->gravityAmount, 0.15f);
  EXPECT_EQ(left->gravityDirection, 90.0f);
}

TEST_F(GameEffectsTest, PartTraceSpreadsBurstsEvenlyUpToTheEndPoint) {
  Frame frame("tsl_test", runner, runner);
  const Value system = part_system_create();
  const Value type = part_type_create();
  part_type_life(type, 1000, 1000);
  const struct {
    double x2, spacing, perPoint;
    double result;
    int bursts;
  } cases[] = {
      {100, 10, 2, 22, 11},   // 100 / 11 apart, the last on the end point
      {10, 2.9, 1, 6, 6},     // the spacing counts as 2
      {5, 10, 3, 3, 1},       // shorter than the spacing: one burst on the end
      {0, 10, 1, 1, 1},       // start equal to end: one burst there
      {100, 0.5, 1, -1, 0},   // spacing below 1
      {100, 0.999999, 1, -1, 0},  // passes the epsilon test but would divide by zero
  };
  for (const auto& c : cases) {
    part_particles_clear(system);
    EXPECT_EQ(part_trace(0, 0, c.x2, 0, system, type, c.perPoint, c.spacing).Real(), c.result) << c.x2 << " " << c.spacing;
    EXPECT_EQ(ParticleSystem_CountParticles(system.Int()), int(c.bursts * c.perPoint)) << c.x2 << " " << c.spacing;
  }
  part_particles_clear(system);
  part_trace(0, 0, 100, 0, system, type, 1, 10);
  CParticleSystem* made = ParticleSystem_Get(system.Int());
  ASSERT_EQ(made->count, 11);
  std::vector<float> xs;
  for (int k = 0; k < made->count; ++k) xs.push_back(made->particles[k].x);
  std::sort(xs.begin(), xs.end());
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(xs[k], 100.0 * (k + 1) / 11, 1e-3) << k;
}

TEST_F(GameEffectsTest, ClearAndPauseActOnEverySystem) {
  Frame frame("tsl_test", runner, runner);
  sc_particles();
  part_particles_create(global[v::ps_thrusteff], 5, 5, global[v::pt_thrusteff], 3);
  part_particles_create(global[v::part_dustburst], 5, 5, global[v::pt_sp_left], 2);
  pause_particles(1);
  clear_particles();
  for (Slot system : {v::ps_thrusteff, v::part_dustburst, v::ps_grpixelef}) {
    EXPECT_EQ(ParticleSystem_CountParticles(Value(global[system]).Int()), 0);
    EXPECT_FALSE(ParticleSystem_Get(Value(global[system]).Int())->automaticUpdate) << "clearing keeps the pause";
  }
  pause_particles(0.5);
  EXPECT_TRUE(ParticleSystem_Get(Value(global[v::part_menudust]).Int())->automaticUpdate) << "0.5 counts as false";
}

// ---------------------------------------------------------------------------
// Camera shake

TEST_F(GameEffectsTest, ShakeOnlyStrengthensAndLengthensARunningShake) {
  Frame frame("tsl_test", runner, runner);
  Add(ob_camera);
  AddPlayer();
  Add(ob_pad_vibration);
  ob_pad_vibration[v::force_l] = 0;
  ob_pad_vibration[v::force_r] = 0;
  ob_pad_vibration[v::time] = 0;
  ob_player[v::outroTimer] = 120;
  ob_player[v::dead] = false;
  ob_player[v::started] = true;
  global[v::dfx_stage] = -1;
  global[v::won] = false;
  const struct {
    double force, time;
    double shakeForce, shakeTime;  // before
    double expectedForce, expectedTime;
  } cases[] = {
      {0.2, 30, 0.5, 10, 0.5, 30},  // weaker: keeps the force, lengthens
      {0.2, 5, 0.5, 10, 0.5, 10},   // weaker and shorter: nothing
      {0.2, 5, 0.5, 0, 0.2, 5},     // the last shake ran out: any force
      {0.5, 10, 0.5, 10, 0.5, 10},  // equal: nothing
      {0.9, 1, 0.5, 10, 0.9, 10},   // stronger
  };
  for (const auto& c : cases) {
    ob_camera[v::shake_force] = c.shakeForce;
    ob_camera[v::shake_time] = c.shakeTime;
    sc_camera_set_shake(c.force, c.time);
    EXPECT_EQ(ob_camera[v::shake_force].Real(), c.expectedForce) << c.force << " " << c.time;
    EXPECT_EQ(ob_camera[v::shake_time].Real(), c.expectedTime) << c.force << " " << c.time;
  }

  // The acceptance pair: (0.5, 10) then (0.2, 30) from rest.
  ob_camera[v::shake_force] = 0;
  ob_camera[v::shake_time] = 0;
  ob_pad_vibration[v::time] = 0;
  sc_camera_set_shake(0.5, 10);
  sc_camera_set_shake(0.2, 30);
  EXPECT_EQ(ob_camera[v::shake_force].Real(), 0.5);
  EXPECT_EQ(ob_camera[v::shake_time].Real(), 30.0);
  EXPECT_DOUBLE_EQ(ob_pad_vibration[v::force_l].Real(), 0.005) << "a hundredth of the strength";
  EXPECT_EQ(ob_pad_vibration[v::time].Real(), 30.0);
}

TEST_F(GameEffectsTest, ShakeGuardAfterTheOutroAndTheRumbleGuard) {
  Frame frame("tsl_test", runner, runner);
  Add(ob_camera);
  AddPlayer();
  Add(ob_pad_vibration);
  ob_player[v::started] = true;
  const struct {
    double outroTimer, dfxStage;
    bool dead, won;
    bool shakes, rumbles;
  } cases[] = {
      {120, -1, false, false, true, true}, {0, -1, false, false, false, false}, {0, 0, false, false, false, false},
      {0, 1, false, false, true, true},    {0, 2, true, false, true, false},    {50, -1, false, true, true, false},
  };
  for (const auto& c : cases) {
    ob_camera[v::shake_force] = 0;
    ob_camera[v::shake_time] = 0;
    ob_pad_vibration[v::force_l] = 0;
    ob_pad_vibration[v::force_r] = 0;
    ob_pad_vibration[v::time] = 0;
    ob_player[v::outroTimer] = c.outroTimer;
    ob_player[v::dead] = c.dead;
    global[v::dfx_stage] = c.dfxStage;
    global[v::won] = c.won;
    sc_camera_set_shake(3, 7);
    EXPECT_EQ(ob_camera[v::shake_time].Real(), c.shakes ? 7.0 : 0.0) << c.outroTimer << " " << c.dfxStage;
    EXPECT_EQ(ob_pad_vibration[v::time].Real(), c.rumbles ? 7.0 : 0.0) << c.outroTimer << " " << c.dfxStage;
  }
}

// ---------------------------------------------------------------------------
// Wreckage and lightning

TEST_F(GameEffectsTest, CrashPieceTakesTheCallersValuesAndTrailsByKind) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  sc_create_effect_crash(10, 20, 99, 232, 0, 2, 1, 0.05, 45, 8, -3, 4, -2, 60, 1, 0);
  const Value eff = self[v::eff];
  CInstance* piece = FindInstanceById(eff.Int());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->objectIndex, ob_effect_crash.number);
  EXPECT_EQ(piece->x, 10.0f);
  const struct {
    Slot slot;
    double value;
  } values[] = {{v::papa, 99},     {v::particle_type, 1}, {v::gr, 0.05},       {v::dir, 45},
                {v::spd, 8},       {v::angle_speed, -3},  {v::dir_mod, 4},     {v::spd_mod, -2},
                {v::destroy_timer, 60}, {v::destroy_after_timer, 1}, {v::destroy_at_ground, 0}};
  for (const auto& v : values) EXPECT_EQ(eff[v.slot].Real(), v.value);
  EXPECT_EQ(eff[v::sprite_index].Real(), 232.0);
  EXPECT_EQ(eff[v::image_index].Real(), 2.0);

  sc_particles();
  const struct {
    double kind, debris;
    int thrust, fire;
  } trails[] = {{0, 0, 0, 0}, {0, 1, 6, 0}, {1, 0, 0, 6}, {1, 1, 0, 6}, {2, 1, 0, 0}};
  for (const auto& t : trails) {
    clear_particles();
    sc_particle_effect_crash(t.kind, 0, 0, 10, 0, 1, 2, t.debris);
    EXPECT_EQ(ParticleSystem_CountParticles(Value(global[v::ps_thrusteff]).Int()), t.thrust) << t.kind << t.debris;
    EXPECT_EQ(ParticleSystem_CountParticles(Value(global[v::ps_effectcrash_fire]).Int()), t.fire) << t.kind << t.debris;
  }
  EXPECT_EQ(self[v::step_by_particles].Real(), 2.0);
  EXPECT_EQ(self[v::trace_debree_chance].Real(), 1.0);
}

TEST_F(GameEffectsTest, LightningMakesASecondaryAndAPrimaryBolt) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  // Without a player there is nothing to stand in front of: no bolt.
  create_lightning(runner->id);
  EXPECT_EQ(Count(ob_lightning), 0);

  CInstance* player = AddPlayer();
  Of(player->id)[v::depth] = -80;
  Of(player->id)[v::image_angle] = 30;
  for (const double effects : {1.0, 0.0}) {
    global[v::sys_effects] = effects;
    create_lightning(player->id);
    const Value secondary = self[v::in_sec];
    const Value primary = self[v::in_prim];
    ASSERT_NE(secondary.Real(), primary.Real());
    const auto made = CallsNamed("instance_create_depth");
    ASSERT_EQ(made.size(), 2u);
    for (const Call& bolt : made) EXPECT_EQ(bolt.args[2], -81.0) << "just in front of the player";
    calls.clear();

    EXPECT_EQ(secondary[v::search_angle].Real(), 30.0);
    EXPECT_EQ(primary[v::start_id].Real(), double(player->id));
    EXPECT_EQ(secondary[v::shuffle_amount].Real(), 140.0);
    EXPECT_EQ(secondary[v::pulse_amplitude].Real(), 3.0);
    EXPECT_EQ(primary[v::secondary_id].Real(), secondary.Real());
    EXPECT_EQ(primary[v::primary].Real(), 1.0);
    if (effects == 0) {
      EXPECT_EQ(secondary[v::lightning_points].Real(), 4.0);
      EXPECT_EQ(primary[v::noise_iterations].Real(), 4.0);
    } else {
      EXPECT_EQ(Value(secondary[v::lightning_points]).Kind(), KIND_UNSET) << "left to the bolt's own Create";
    }
  }
  EXPECT_EQ(Count(ob_lightning), 4);
}

// ---------------------------------------------------------------------------
// Explosions and the boss death sequence

TEST_F(GameEffectsTest, BoomPlaysItsSizeAndAnEchoFarFromTheListener) {
  Frame frame("tsl_test", runner, runner);
  global[v::sys_sfx_volume] = 1;
  const struct {
    const char* size;
    int lowest, highest;
    double distance;
  } sizes[] = {{"small", 120, 123, 1000}, {"med", 116, 119, 1500}, {"large", 114, 115, 2000},
               {"big", 114, 115, 2000},   {"huge", 116, 119, 1500}};
  for (const auto& s : sizes) {
    calls.clear();
    sc_make_boom(0, 0, s.size);
    const auto played = CallsNamed("audio_play_sound_at");
    ASSERT_EQ(played.size(), 1u) << s.size << ": no listener, no echo";
    EXPECT_GE(played[0].args[0], s.lowest) << s.size;
    EXPECT_LE(played[0].args[0], s.highest) << s.size;
    EXPECT_EQ(played[0].args[4], s.distance / 2) << s.size;
    EXPECT_EQ(played[0].args[5], s.distance) << s.size;
    const auto gains = CallsNamed("audio_sound_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].args[0], played[0].args[0]) << "the gain goes on the sound played";
    EXPECT_GE(gains[0].args[1], 0.7);
    EXPECT_LE(gains[0].args[1], 0.75);
  }

  CInstance* listener = Add(ob_listener);
  const struct {
    double listenerX;
    int room;
    size_t plays;
  } echoes[] = {{1200, 1, 1}, {1200.5, 1, 2}, {0, 64, 1}, {5000, 64, 1}};
  for (const auto& e : echoes) {
    calls.clear();
    listener->x = float(e.listenerX);
    CurrentRoomIndex = e.room;
    sc_make_boom(0, 0, "med");
    const auto played = CallsNamed("audio_play_sound_at");
    ASSERT_EQ(played.size(), e.plays) << e.listenerX << " room " << e.room;
    const Call& echo = played.back();
    if (e.room == 64 || e.plays == 2) {
      EXPECT_GE(echo.args[0], 126) << "an echo sound";
      EXPECT_EQ(echo.args[4], 600.0);
      EXPECT_EQ(echo.args[5], 3000.0);
    }
  }
}

TEST_F(GameEffectsTest, BossDeathSequenceRunsItsStagesAndRings) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  Add(ob_camera);
  AddPlayer();
  Add(ob_screencontrol);
  ob_player[v::outroTimer] = 120;
  global[v::dfx_time] = NewTSLArray(120, 240, 480);
  global[v::dfx_stage] = 0;
  global[v::dfx_timer] = 0;
  global[v::sys_sfx_volume_main] = 1;

  int callsInStage[3] = {0, 0, 0};
  for (int call = 0; call < 2000 && global[v::dfx_stage] < 3; ++call) {
    update_boss_explosion(300, 400, 1);
    if (global[v::dfx_stage] < 3) callsInStage[Value(global[v::dfx_stage]).Int()]++;
  }
  EXPECT_EQ(callsInStage[0], 121);
  EXPECT_EQ(callsInStage[1], 241);
  EXPECT_EQ(callsInStage[2], 481);
  EXPECT_EQ(global[v::white_black_screen].Real(), -1.0);
  EXPECT_EQ(ob_screencontrol[v::use_bnw_shader].Real(), 1.0);

  EXPECT_EQ(Count(ob_outline_explosion), 6);
  std::vector<double> ts;
  for (int k = 0; k < 6; ++k) ts.push_back(Value(Of(instance_find(ob_outline_explosion, k))[v::t]).Real());
  std::sort(ts.begin(), ts.end());
  const double expected[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(ts[k], expected[k]);
  EXPECT_EQ(Count(ob_rays), 1);
  EXPECT_EQ(Count(ob_circle_explosion), 1);
  EXPECT_EQ(Count(ob_energy_orb), 1);
  EXPECT_EQ(CallsNamed("audio_play_sound").size(), 1u);

  const Value laser = self[v::in];
  ASSERT_EQ(Count(ob_skylaser), 1);
  EXPECT_EQ(laser[v::circle_end].Real(), 1.0);
  EXPECT_EQ(laser[v::node_num].Real(), 42.0);
  EXPECT_EQ(laser[v::targ_dir].Real(), 90.0);
  EXPECT_EQ(Value(laser[v::node_dist][42]).Real(), 64.0);
  EXPECT_NEAR(Value(laser[v::node_y][42]).Real(), 400.0 - 2000.0, 1e-3);
  EXPECT_NEAR(Value(laser[v::node_x][21]).Real(), 300.0, 1e-3);

  // Stage 3 stays.
  update_boss_explosion(300, 400, 1);
  EXPECT_EQ(global[v::dfx_stage].Real(), 3.0);
}

TEST_F(GameEffectsTest, BossDeathSequenceStandsForDialogueAndTheDeadPlayer) {
  Frame frame("tsl_test", runner, runner);
  AddPlayer();
  global[v::dfx_time] = NewTSLArray(120, 240, 480);

  // A dead player stops the sequence at once.
  global[v::dfx_stage] = 1;
  global[v::dfx_timer] = 30;
  ob_player[v::dead] = true;
  global[v::white_black_screen] = 0;
  update_boss_explosion(0, 0, 0);
  EXPECT_EQ(global[v::dfx_timer].Real(), 30.0);
  EXPECT_EQ(global[v::white_black_screen].Real(), 0.0);
  ob_player[v::dead] = false;

  // Stage 2 in room 17 does nothing but still lasts its time.
  CurrentRoomIndex = 17;
  global[v::dfx_stage] = 2;
  global[v::dfx_timer] = 0;
  int calls2 = 0;
  while (global[v::dfx_stage] == 2 && calls2 < 1000) {
    update_boss_explosion(0, 0, 0);
    calls2 += global[v::dfx_stage] == 2;
  }
  EXPECT_EQ(calls2, 481);
  EXPECT_EQ(Count(ob_skylaser), 0);
  EXPECT_EQ(Count(ob_energy_orb), 0);

  // While a dialogue runs the timer and the stage stand; the stage's
  // actions go on.
  CurrentRoomIndex = 1;
  global[v::dfx_stage] = 1;
  global[v::dfx_timer] = 25;
  Of(runner->id)[v::outlines] = 0;
  Of(runner->id)[v::outlines_max] = 5;
  Add(ob_inmission_dialogue);
  for (int k = 0; k < 300; ++k) update_boss_explosion(0, 0, 0);
  EXPECT_EQ(global[v::dfx_timer].Real(), 25.0);
  EXPECT_EQ(global[v::dfx_stage].Real(), 1.0);
  EXPECT_EQ(Count(ob_outline_explosion), 6) << "rings on every call at a multiple of 25, up to the limit";
}

TEST_F(GameEffectsTest, ExplodeBossBurstsAndGlitchesByCameraDistance) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  CInstance* camera = Add(ob_camera);
  AddPlayer();
  runner->depth = 0;
  const struct {
    float distance;
    double glitch;
  } cases[] = {{0, 0.2}, {200, 0.1}, {600, 0.1}};
  for (const auto& c : cases) {
    Of(camera->id)[v::x] = c.distance;
    Of(camera->id)[v::shake_time] = 0;
    explode_boss();
    EXPECT_NEAR(global[v::glitch_blastshake_intensity].Real(), c.glitch, 1e-6) << c.distance;
  }
  EXPECT_EQ(Count(ob_explosion_boss), 3);
  EXPECT_EQ(Count(ob_particle_explosiontrace), 6);
  EXPECT_EQ(Count(ob_fx_explosion_huge), 3);
  EXPECT_EQ(Value(self[v::flash][v::brightness]).Real(), 250.0);
  EXPECT_EQ(Value(self[v::xxx][v::trace_sprite]).Real(), 323.0);
  EXPECT_EQ(ob_camera[v::shake_time].Real(), 60.0);
  const int pieces = Count(ob_effect_crash);
  EXPECT_GE(pieces, 3 * 7);
  EXPECT_LE(pieces, 3 * 14);
}

TEST_F(GameEffectsTest, UpgradeBlastFiresOnlyInTheArcadeWithItsChance) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  self[v::owner] = 5;
  self[v::dmg] = 3;
  global[v::current_mode_played] = 2;
  explode_upgrade(0, 0);
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0) << "no controller";
  Add(ob_infinitegamecontroller);
  ob_infinitegamecontroller[v::minigun_explode_chance] = 0;
  ob_infinitegamecontroller[v::blast_radius] = 2;
  for (int k = 0; k < 20; ++k) explode_upgrade(0, 0);
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0) << "chance 0";
  ob_infinitegamecontroller[v::minigun_explode_chance] = 1;
  for (int k = 0; k < 200; ++k) explode_upgrade(0, 0);
  const int fired = Count(ob_player_weapon_aoe_radius);
  EXPECT_GT(fired, 60);
  EXPECT_LT(fired, 140);
  const Value blast = self[v::aoeob];
  EXPECT_EQ(blast[v::owner].Real(), 5.0);
  EXPECT_EQ(blast[v::aoe].Real(), 160.0);
  EXPECT_EQ(blast[v::dmg].Real(), 15.0);
  EXPECT_EQ(global[v::aoe_cam_shake].Real(), 1.0);
}

// ---------------------------------------------------------------------------
// Music and sound pausing

TEST_F(GameEffectsTest, SetTrackQueuesItsStemsSilentInANewGroup) {
  Frame frame("tsl_test", runner, runner);
  global[v::last_room] = 3;
  global[v::current_mode_played] = 0;
  global[v::bgm_sg] = -1;
  global[v::bgm_status] = -1;
  for (int k = 0; k < 4; ++k) global[v::bgm_channel_track][k] = 51 + k;

  sc_set_bgmtrack(10);
  const auto queued = CallsNamed("audio_play_in_sync_group");
  ASSERT_EQ(queued.size(), 4u);
  const double stems[] = {79, 41, 41, 41};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(queued[k].args[0], 7.0);
    EXPECT_EQ(queued[k].args[1], stems[k]);
  }
  const auto gains = CallsNamed("audio_sound_gain");
  ASSERT_EQ(gains.size(), 4u);
  for (const Call& gain : gains) EXPECT_EQ(gain.args[1], 0.0);
  EXPECT_EQ(global[v::bgm_status].Real(), 0.0);
  EXPECT_EQ(global[v::bgm_sg].Real(), 7.0);
  EXPECT_EQ(global[v::bgm_currenttrack].Real(), 10.0);

  // Track 9 has no row: the stems of track 10 are queued again, after the
  // old group is stopped and destroyed.
  calls.clear();
  sc_set_bgmtrack(9);
  EXPECT_EQ(CallsNamed("audio_destroy_sync_group").size(), 1u);
  EXPECT_EQ(CallsNamed("audio_play_in_sync_group")[0].args[1], 79.0);

  // The room the music belongs to, outside the arcade: nothing changes.
  calls.clear();
  global[v::last_room] = CurrentRoomIndex;
  sc_set_bgmtrack(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(global[v::bgm_currenttrack].Real(), 9.0);
  global[v::current_mode_played] = 2;
  sc_set_bgmtrack(2);
  EXPECT_EQ(CallsNamed("audio_play_in_sync_group")[0].args[1], 47.0);

  // Started once, resumed after.
  calls.clear();
  sc_play_sync_group();
  sc_play_sync_group();
  EXPECT_EQ(CallsNamed("audio_start_sync_group").size(), 1u);
  EXPECT_EQ(CallsNamed("audio_resume_sync_group").size(), 1u);
  EXPECT_EQ(global[v::bgm_status].Real(), 1.0);

  calls.clear();
  sc_stop_sync_group(12);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "audio_stop_sync_group");
  EXPECT_EQ(calls[1].args[0], 12.0);
  EXPECT_EQ(global[v::bgm_sg].Real(), 7.0);
}

TEST_F(GameEffectsTest, PauseSoundsTouchesOnlyPlayingListedSounds) {
  Frame frame("tsl_test", runner, runner);
  global[v::sys_sfx_volume] = 0.4;
  playingSounds = {176, 204, 999};
  pause_sounds(1);
  auto paused = CallsNamed("audio_pause_sound");
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0].args[0], 176.0);
  EXPECT_EQ(paused[1].args[0], 204.0);
  EXPECT_TRUE(CallsNamed("audio_sound_gain").empty());

  calls.clear();
  pause_sounds(0);
  EXPECT_EQ(CallsNamed("audio_resume_sound").size(), 2u);
  const auto gains = CallsNamed("audio_sound_gain");
  ASSERT_EQ(gains.size(), 2u);
  EXPECT_EQ(gains[1].args[0], 204.0);
  EXPECT_DOUBLE_EQ(gains[1].args[1], 0.4);
}

// ---------------------------------------------------------------------------
// Pixel reads and the overworld mask

TEST_F(GameEffectsTest, PixelReadsTakeTheirBytesAndRefusePointsOutsideTheImage) {
  Frame frame("tsl_test", runner, runner);
  // A 2 x 2 image; pixel (1, 1) is red 10, green 20, blue 30, alpha 255.
  const int32_t buffer = CreateBuffer(16, 1, 1);
  const uint8_t bytes[16] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 10, 20, 30, 255};
  Buffer_WriteRawByIndex(buffer, bytes, 16);
  const struct {
    const char* script;
    Value result;
    double expected;
  } cases[] = {
      {"buffer_getpixel", buffer_getpixel(buffer, 1, 1, 2, 2), 660510},
      {"buffer_getpixel_ext", buffer_getpixel_ext(buffer, 1, 1, 2, 2), 4278850590.0},
      {"buffer_getpixel_r", buffer_getpixel_r(buffer, 1, 1, 2, 2), 30},
      {"buffer_getpixel_g", buffer_getpixel_g(buffer, 1, 1, 2, 2), 20},
      {"buffer_getpixel_b", buffer_getpixel_b(buffer, 1, 1, 2, 2), 10},
      {"buffer_getpixel_a", buffer_getpixel_a(buffer, 1, 1, 2, 2), 255},
      {"x at the width", buffer_getpixel(buffer, 2, 0, 2, 2), 0},
      {"y at the height", buffer_getpixel_r(buffer, 0, 2, 2, 2), 0},
      {"negative x would read the row above", buffer_getpixel_b(buffer, -1, 1, 2, 2), 0},
      {"negative y would read before the buffer", buffer_getpixel_a(buffer, 0, -1, 2, 2), 0},
      {"pixel (1, 0)", buffer_getpixel_b(buffer, 1, 0, 2, 2), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result.Real(), c.expected) << c.script;
  Buffer_Free(buffer);
}

TEST_F(GameEffectsTest, OverworldCollisionMapsTheWorldOntoTheMask) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  global[v::map_w] = 4096;
  global[v::map_h] = 4096;
  global[v::map_size_mod] = 0.8;
  global[v::model_xoff1] = 48 * 0.8;
  global[v::model_yoff1] = 48 * 0.8;
  global[v::model_xoff2] = 4096 - (4096 - 3850) * 0.8;
  global[v::model_yoff2] = 4096 - (4096 - 3850) * 0.8;
  const int32_t mask = CreateBuffer(4096 * 4096 * 4, 1, 1);
  global[v::map_buff] = mask;

  self[v::bounce_return] = 0;
  EXPECT_EQ(camera_ow_collision(1000, 1000, 0, 0).Real(), 0.0);
  EXPECT_EQ(self[v::x_map].Real(), 1263.0);
  EXPECT_EQ(self[v::y_map].Real(), 1263.0);
  EXPECT_EQ(self[v::bounce_return].Real(), 0.0);

  // Land (blue above 0 in the mask's third byte) at pixel (1263, 1263).
  const uint8_t land[4] = {0, 0, 200, 255};
  GetBufferByIndex(mask)->Seek(0, (1263 + 1263 * 4096) * 4);
  Buffer_WriteRawByIndex(mask, land, 4);
  EXPECT_EQ(camera_ow_collision(1000, 1000, 0, 0).Real(), 1.0);
  EXPECT_EQ(self[v::bounce_return].Real(), 1.0);
  EXPECT_EQ(self[v::xlen].Real(), -0.0) << "a hit on the first sample stops the probe";
  // Far beyond the mask's right and bottom edges nothing is land.
  EXPECT_EQ(camera_ow_collision(100000, 100000, 0, 10).Real(), 0.0);
  Buffer_Free(mask);
}

// ---------------------------------------------------------------------------
// Vertex formats and models

TEST_F(GameEffectsTest, VertexFormatsAndModelFiles) {
  Frame frame("tsl_test", runner, runner);
  const struct {
    const char* call;
    Value format;
    int stride;
  } formats[] = {
      {"none", vertex_format_create_simple(), 12},
      {"normal, colour, texcoord", vertex_format_create_simple(true, true, true), 36},
      {"colour", vertex_format_create_simple(false, true), 16},
      {"all four", vertex_format_create_simple(true, true, true, true), 60},
  };
  for (const auto& f : formats) EXPECT_EQ(VertexFormat_StrideOf(f.format.Int()), f.stride) << f.call;

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("game_effects_test_" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(root / "save");
  std::filesystem::create_directories(root / "game" / "intro");
  SetSaveAreaFolder((root / "save").string().append("/").c_str());
  SetBundleFolder((root / "game").string().append("/").c_str());
  WriteFileBytes(root / "game" / "intro" / "model.dat", std::string(80, '\0'));
  WriteFileBytes(root / "game" / "two.dat", std::string(36, '\0'));
  WriteFileBytes(root / "save" / "two.dat", std::string(72, '\0'));
  global[v::sys_os] = 0;

  const Value format = formats[1].format;
  const Value model = model_load("intro/model.dat", format);
  ASSERT_GE(model.Real(), 0.0);
  EXPECT_EQ(VertexBuffer_Get(model.Int())->vertexCount, 2) << "80 bytes: two vertices, the rest not counted";
  const Value saved = model_load("two.dat", format);
  EXPECT_EQ(VertexBuffer_Get(saved.Int())->vertexCount, 2) << "the save area's file comes first";

  RecordingConsole console;
  tagIConsole* savedConsole = OutputConsole;
  OutputConsole = &console;
  EXPECT_EQ(model_load("missing.dat", format).Real(), -1.0);
  OutputConsole = savedConsole;
  EXPECT_TRUE(console.Contains("File not Found: missing.dat")) << console.text;

  SetSaveAreaFolder(nullptr);
  SetBundleFolder(nullptr);
  std::filesystem::remove_all(root);
}

// ---------------------------------------------------------------------------
// Drawing scripts

TEST_F(GameEffectsTest, CircleCurveBandsAndSectors) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  draw_circle_curve(0, 0, 20, 64, 90, -90, 10, true);
  EXPECT_EQ(Vertices().size(), 131u);
  EXPECT_EQ(self[v::i].Real(), 65.0);
  calls.clear();
  draw_circle_curve(0, 0, 20, 64, 90, -90, 10, false);
  auto points = Vertices();
  ASSERT_EQ(points.size(), 66u);
  EXPECT_NEAR(points[1].second, -25.0, 1e-4) << "the sector reaches r + width / 2, starting at the top";
  EXPECT_NEAR(points.back().first, 25.0, 1e-4) << "a negative span turns clockwise, to the right";
  for (const double precision : {0.0, 1.0, 2.0, -4.0}) {
    calls.clear();
    draw_circle_curve(0, 0, 20, precision, 0, 90, 10, true);
    EXPECT_EQ(Vertices().size(), 9u) << precision << ": three segments";
  }
  calls.clear();
  draw_circle_curve(0, 0, 20, 3.5, 0, 90, 10, true);
  EXPECT_EQ(Vertices().size(), 9u) << "3.5 loops three times";
}

TEST_F(GameEffectsTest, SuperellipseCurveAndSlantedShapes) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  draw_superellipse(0, 0, 10, 5, 0, 50, 32);
  EXPECT_EQ(Vertices().size(), 164u);
  calls.clear();
  draw_superellipse(0, 0, 10, 5, 0, 2, 0);
  EXPECT_EQ(Vertices().size(), 1u) << "0 segments: the centre only";

  calls.clear();
  draw_curve(0, 0, 100, 0, 90, 10);
  auto points = Vertices();
  ASSERT_EQ(points.size(), 11u);
  EXPECT_NEAR(points[0].first, 0, 1e-4);
  EXPECT_NEAR(points[5].first, 50 * std::cos(M_PI / 4), 1e-3);
  EXPECT_NEAR(points[5].second, -50 * std::sin(M_PI / 4), 1e-3) << "the curve bulges upward";
  EXPECT_NEAR(points[10].first, 100, 1e-3);
  EXPECT_NEAR(points[10].second, 0, 1e-3);

  calls.clear();
  draw_rectangle_angled(0, 0, 100, 20, 255, 1);
  const std::vector<std::pair<double, double>> angled = {{-20, 20}, {100, 20}, {0, 0}, {120, 0}};
  EXPECT_EQ(Vertices(), angled);
  calls.clear();
  draw_rectangle_angled(5, 0, 5, 20, 255, 1);
  EXPECT_TRUE(Vertices().empty());

  calls.clear();
  draw_slant(0, 0, 100, 0, 10, 45, 255, 1, 0);
  points = Vertices();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[1].first, 7.0711, 1e-3);
  EXPECT_NEAR(points[1].second, -7.0711, 1e-3);
  EXPECT_NEAR(points[3].first, 107.0711, 1e-3);
  EXPECT_EQ(calls[3].args[3], 0.0) << "the second end's alpha";
  EXPECT_EQ(self[v::_w].Real(), 10.0);
  EXPECT_EQ(self[v::_dir].Real(), 45.0);
}

TEST_F(GameEffectsTest, RadialBarCoversWholeSteps) {
  Frame frame("tsl_test", runner, runner);
  draw_radialbar(0, 0, 0, 10, 5, 255, 4, -90);
  EXPECT_TRUE(CallsNamed("draw_triangle_colour").empty());
  draw_radialbar(0, 0, 100, 10, 5, 255, 4, -90);
  const auto triangles = CallsNamed("draw_triangle_colour");
  ASSERT_EQ(triangles.size(), 50u);
  EXPECT_NEAR(triangles[0].args[1], -10.0, 1e-4) << "the first segment starts at the top";

}

TEST_F(GameEffectsTest, RoomPointsThroughView0ToTheGui) {
  Frame frame("tsl_test", runner, runner);
  const Value camera = camera_create();
  view_set_camera(0, camera);
  camera_set_view_pos(camera, 100, 50);
  camera_set_view_size(camera, 960, 540);
  global[v::window_width] = 1920;
  global[v::window_height] = 1080;
  EXPECT_EQ(room_to_gui_x(580).Real(), 960.0);
  EXPECT_EQ(room_to_gui_y(320).Real(), 540.0);
  EXPECT_EQ(room_to_gui_x(100).Real(), 0.0);
  EXPECT_EQ(room_to_gui_y(590).Real(), 1080.0);
  EXPECT_EQ(room_to_gui_x(0).Real(), -200.0) << "no clamping";
}

// ---------------------------------------------------------------------------
// Trails

TEST_F(GameEffectsTest, RibbonRecordsDrawsAndShiftsItsPoints) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  Add(ob_camera);
  global[v::sys_effects] = 1;
  global[v::trail_interval] = 0;
  global[v::trail_interval_optimized] = 2;
  const struct {
    double x;
    size_t vertices;
  } steps[] = {{0, 0}, {10, 2}, {20, 4}, {30, 6}};
  for (const auto& s : steps) {
    calls.clear();
    self[v::x] = s.x;
    self[v::y] = 0;
    draw_trail(20, 4, -1, -1, 1, 1);
    EXPECT_EQ(Vertices().size(), s.vertices) << s.x;
  }
  EXPECT_EQ(Value(self[v::ArrayTrail][0][2]).Real(), 30.0) << "the path length travelled";
  EXPECT_EQ(Value(self[v::ArrayTrail][1][0]).Real(), 30.0) << "shifted after drawing";
  // The head's half-width narrows by the taper; the newer half is opaque.
  const auto drawn = CallsNamed("draw_vertex_color");
  EXPECT_NEAR(drawn[0].args[1], 2.0 * (1 - 1.0 / 3), 1e-4) << "pointing back along the trail, the offset turns down";
  EXPECT_GE(drawn[0].args[3], 1.0);

  // In the reduced mode a length of 25 keeps 13 points, and between
  // recorded frames the rows stay put while the head follows.
  global[v::sys_effects] = 0;
  global[v::trail_interval] = 1;
  calls.clear();
  self[v::x] = 40;
  draw_trail(25, 4, -1, -1, 1, 1);
  EXPECT_EQ(Vertices().size(), 8u) << "13 points allowed, 4 older rows recorded";
  EXPECT_EQ(Value(self[v::ArrayTrail][1][0]).Real(), 30.0) << "not shifted";
  global[v::sys_effects] = 1;
  global[v::trail_interval] = 0;

  // Far from the camera, or with no camera at all, the band is not drawn
  // but the points are still recorded and shifted.
  Of(instance_find(ob_camera, 0))[v::x] = 5000;
  calls.clear();
  self[v::x] = 50;
  draw_trail(20, 4, -1, -1, 1, 1);
  EXPECT_TRUE(Vertices().empty());
  EXPECT_EQ(Value(self[v::ArrayTrail][1][0]).Real(), 50.0);

  // A length that rounds to 0 draws nothing and never shifts.
  calls.clear();
  self[v::ArrayTrail] = 0;
  self[v::ArrayTrail][0][0] = 0;
  self[v::x] = 5;
  draw_trail(0.4, 4, -1, -1, 1, 1);
  EXPECT_TRUE(Vertices().empty());
  EXPECT_EQ(array_height_2d(self[v::ArrayTrail]).Real(), 1.0);
  EXPECT_EQ(Value(self[v::ArrayTrail][0][0]).Real(), 5.0);
}

TEST_F(GameEffectsTest, OptimizedTrailsLayThrustOnlyNearTheView) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  sc_particles();
  global[v::xview] = 0;
  global[v::yview] = 0;
  global[v::wview] = 960;
  global[v::hview] = 540;
  self[v::tr_spacing] = 5;
  self[v::image_angle] = 0;
  const int thrust = Value(global[v::ps_thrusteff]).Int();
  const struct {
    double x;
    double effects;
    int particles;
  } cases[] = {{100, 1, 5}, {-201, 1, 0}, {-200, 1, 5}, {100, 0, 3}};
  for (const auto& c : cases) {
    clear_particles();
    global[v::sys_effects] = c.effects;
    self[v::x] = c.x - 20;
    self[v::y] = 100;
    self[v::xprevious] = self[v::x];
    self[v::yprevious] = 100;
    self[v::x] = c.x;
    sc_optimized_trails();
    EXPECT_EQ(ParticleSystem_CountParticles(thrust), c.particles) << c.x << " " << c.effects;
  }
}

// ---------------------------------------------------------------------------
// Perspective quads

TEST_F(GameEffectsTest, PerspectiveQuadWeightsCornersByTheDiagonals) {
  Frame frame("tsl_test", runner, runner);
  draw_sprite_pos_init();
  EXPECT_EQ(VertexFormat_StrideOf(Value(global[v::format_perspective]).Int()), 24);
  const struct {
    const char* quad;
    double corners[8];
    float q[4];  // P1, P2, P4, P3 as submitted; 0: nothing drawn
  } cases[] = {
      {"rectangle", {0, 0, 10, 0, 10, 5, 0, 5}, {2, 2, 2, 2}},
      {"trapezoid", {0.25, 0, 0.75, 0, 1, 1, 0, 1}, {1.5, 1.5, 3, 3}},
      {"self-crossing", {0, 0, 10, 0, 0, 5, 10, 5}, {0, 0, 0, 0}},
      {"collinear", {0, 0, 1, 0, 2, 0, 3, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    submittedWeights.clear();
    const double* p = c.corners;
    draw_sprite_pos_fixed(0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], c_white, 1);
    if (c.q[0] == 0) {
      EXPECT_TRUE(submittedWeights.empty()) << c.quad;
      continue;
    }
    ASSERT_EQ(submittedWeights.size(), 4u) << c.quad;
    const float us[4] = {0, 0.5f, 0, 0.5f}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(submittedWeights[k][2], c.q[k], 1e-5) << c.quad << " " << k;
      EXPECT_NEAR(submittedWeights[k][0], us[k] * c.q[k], 1e-5) << c.quad << " " << k;
      EXPECT_NEAR(submittedWeights[k][1], vs[k] * c.q[k], 1e-5) << c.quad << " " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// 3D scene cameras

// The view matrix a look-at from the eye to the target with z up gives.
std::vector<double> LookAtMatrix(double fx, double fy, double fz, double tx, double ty, double tz) {
  Value m = matrix_build_lookat(fx, fy, fz, tx, ty, tz, 0, 0, 1);
  std::vector<double> elements;
  for (int k = 0; k < 16; ++k) elements.push_back(Value(m[k]).Real());
  return elements;
}
std::vector<double> Elements(Value m) {
  std::vector<double> elements;
  for (int k = 0; k < 16; ++k) elements.push_back(Value(m[k]).Real());
  return elements;
}

TEST_F(GameEffectsTest, SceneCamerasLookFromTheirOwnersPlaces) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  Add(ob_gameopening);
  ob_gameopening[v::camera_x] = 130;
  ob_gameopening[v::camera_y] = 50;
  ob_gameopening[v::camera_z] = 150;
  ob_gameopening[v::lookto_x] = 1;
  ob_gameopening[v::lookto_y] = 2;
  ob_gameopening[v::lookto_z] = 3;
  sc_opening_camera_update();
  EXPECT_EQ(Elements(self[v::mLookat]), LookAtMatrix(50, 150, 130, 1, 2, 3)) << "camera_x is the eye's height";

  Add(ob_vn_dialogue);
  for (const Slot slot : {v::look_from_x, v::look_from_y, v::look_from_z, v::look_to_x, v::look_to_y, v::look_to_z}) {
    ob_vn_dialogue[slot] = 10;
  }
  ob_vn_dialogue[v::look_from_z] = 40;
  ob_vn_dialogue[v::shift_x] = 2;
  ob_vn_dialogue[v::shift_y] = 6;
  sc_dialogue_camera_update();
  EXPECT_EQ(Elements(self[v::mLookat]), LookAtMatrix(10, 10, 40, 12, 10, 16)) << "shift_y raises the target";

  Add(ob_loadoutcamera);
  ob_loadoutcamera[v::cameraheight] = 240;
  ob_loadoutcamera[v::shift_x] = 0;
  ob_loadoutcamera[v::shift_y] = 0;
  global[v::disable_loadout_rotation] = 1;
  sc_loadout_camer_update();
  EXPECT_EQ(Elements(self[v::mLookat]),
            LookAtMatrix(lengthdir_x(370, -50).Real(), lengthdir_y(370, -50).Real(), 240, 0, 0, 50));
  EXPECT_NEAR(lengthdir_x(370, -50).Real(), 237.83, 0.01);
  EXPECT_NEAR(lengthdir_y(370, -50).Real(), 283.44, 0.01);
}

TEST_F(GameEffectsTest, OverworldCameraEasesProbesAndBlends) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  global[v::map_w] = 64;
  global[v::map_h] = 64;
  global[v::map_size_mod] = 0.8;
  global[v::model_xoff1] = 0;
  global[v::model_yoff1] = 0;
  global[v::model_xoff2] = 64;
  global[v::model_yoff2] = 64;
  const int32_t mask = CreateBuffer(64 * 64 * 4, 1, 1);
  global[v::map_buff] = mask;
  global[v::carrier_direction] = 0;
  global[v::minimap_dir_north] = 0;

  // Without a carrier there is nothing to follow.
  self[v::mLookat] = 7;
  sc_overworld_camera_update();
  EXPECT_EQ(self[v::mLookat].Real(), 7.0);

  CInstance* carrier = Add(ob_ow_carrier);
  Of(carrier->id)[v::x] = 5000;  // off the mask: every probe is clear
  Of(carrier->id)[v::y] = 5000;
  ob_ow_carrier[v::idle_angle] = 0;
  Add(ob_ow_camera);
  ob_ow_camera[v::rotation_lrp] = 359;
  ob_ow_camera[v::cam_dist] = 120;
  ob_ow_camera[v::camera_introheight] = 0;
  ob_ow_camera[v::cam_nav_x] = 0;
  ob_ow_camera[v::cam_nav_y] = 0;
  Add(ob_ow_gui);
  ob_ow_gui[v::navigation] = false;
  ob_ow_gui[v::nav_mission_selected] = -1;
  ob_ow_gui[v::snap_mission_target] = 0;
  ob_ow_gui[v::nav_timer] = 0;
  global[v::carrier_direction] = 1;

  sc_overworld_camera_update();
  EXPECT_NEAR(ob_ow_camera[v::rotation_lrp].Real(), 359.2, 1e-4) << "the shorter way";
  EXPECT_NEAR(ob_ow_camera[v::cam_dist].Real(), 120.0, 1e-9) << "clear all the way";
  EXPECT_EQ(global[v::ow_cam_x].Real(), 5000.0);
  EXPECT_EQ(self[v::from_dz].Real(), 60.0);
  EXPECT_NEAR(ob_ow_camera[v::cam_nav_x].Real(), 750.0, 1e-9) << "eased by 0.15 toward the carrier";

  // Halfway blend; the snap puts the focus on the carrier at once.
  ob_ow_gui[v::nav_timer] = 0.5;
  ob_ow_gui[v::snap_mission_target] = 1;
  sc_overworld_camera_update();
  EXPECT_EQ(ob_ow_camera[v::cam_nav_x].Real(), 5000.0);
  EXPECT_EQ(ob_ow_gui[v::snap_mission_target].Real(), 0.0);
  EXPECT_NEAR(self[v::use_from_z].Real(), (self[v::from_dz].Real() + 500) / 2, 1e-9);

  // Land right behind the carrier stops the probe at once: the wanted
  // distance is 1 and the eye rises as it eases in.
  std::vector<uint8_t> land(64 * 64 * 4, 0);
  for (size_t k = 2; k < land.size(); k += 4) land[k] = 255;
  Buffer_WriteRawByIndex(mask, land.data(), int32_t(land.size()));
  Of(carrier->id)[v::x] = 30;
  Of(carrier->id)[v::y] = 30;
  ob_ow_camera[v::cam_dist] = 1;
  ob_ow_gui[v::nav_timer] = 0;
  sc_overworld_camera_update();
  EXPECT_NEAR(ob_ow_camera[v::cam_dist].Real(), 1.0, 1e-9);
  EXPECT_NEAR(self[v::from_dz].Real(), 155.2, 1e-9);
  ob_ow_gui[v::navigation] = true;
  sc_overworld_camera_update();
  EXPECT_NEAR(ob_ow_camera[v::cam_dist].Real(), 1 + (90 - 1) * 0.04, 1e-9) << "navigation wants 90";
  Buffer_Free(mask);
}

// ---------------------------------------------------------------------------
// Sprite-drawing scripts: the sprites are empty stand-ins that draw nothing,
// so the tests read what the scripts leave behind and ask of the links.

class SpriteDrawingTest : public GameEffectsTest {
 protected:
  void SetUp() override {
    GameEffectsTest::SetUp();
    std::vector<std::string> names(1295);
    names[1294] = "glint";
    names[5] = "cloud";
    Sprite_SetNamesForTesting(names);
  }
  void TearDown() override {
    Sprite_SetNamesForTesting({});
    GameEffectsTest::TearDown();
  }
  std::vector<double> BlendModes() {
    std::vector<double> modes;
    for (const Call& call : CallsNamed("gpu_set_blendmode")) modes.push_back(call.args[0]);
    return modes;
  }
};

TEST_F(SpriteDrawingTest, RankBarColoursSegmentsByTheRankReached) {
  Frame frame("tsl_test", runner, runner);
  global[v::gui_720p] = true;
  draw_rankbar(0, 0, 150, 10, 5, 16777215, 2, -90);
  const auto ranked = CallsNamed("draw_triangle_colour");
  ASSERT_EQ(ranked.size(), 150u);
  int counts[3] = {0, 0, 0};
  const double colours[3] = {214 + 222 * 256 + 225 * 65536, 132 + 74 * 256 + 164 * 65536,
                             116 + 214 * 256 + 245 * 65536};
  for (size_t k = 0; k < ranked.size(); k += 2) {
    for (int c = 0; c < 3; ++c) counts[c] += ranked[k].args[6] == colours[c];
  }
  EXPECT_EQ(counts[0], 37) << "a segment starting exactly 72 degrees in keeps the first colour";
  EXPECT_EQ(counts[1], 36);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(BlendModes(), (std::vector<double>{bm_add, bm_normal}));

  calls.clear();
  draw_rankbar(0, 0, 0, 10, 5, 255, 2, -90);
  EXPECT_TRUE(CallsNamed("draw_triangle_colour").empty());
  EXPECT_EQ(BlendModes(), (std::vector<double>{bm_add, bm_normal})) << "the glints are still drawn";
}

TEST_F(SpriteDrawingTest, CloudBandsCountTheirCopiesInTheCallersI) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  self[v::i] = 42;
  draw_cloud(5, 0, 0, 0);
  EXPECT_EQ(self[v::i].Real(), 42.0) << "no controller: untouched";
  Add(ob_cloudcontrol);
  ob_cloudcontrol[v::cW] = 2000;
  draw_cloud(5, 0, 0, 0);
  EXPECT_EQ(self[v::i].Real(), 2.0);
  Add(ob_cloudcontrol_night);
  ob_cloudcontrol_night[v::cW] = 2000;
  draw_cloud_night(5, 0, 0, 0);
  EXPECT_EQ(self[v::i].Real(), 6.0);
  self[v::cW] = 100;
  draw_cloud_self(5, 0, 0, 0);
  EXPECT_EQ(self[v::i].Real(), 3.0);
}

TEST_F(SpriteDrawingTest, GlowOutlineOnlyWithoutTheHitFlash) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  self[v::sprite_index] = 5;
  self[v::hit] = 1;
  ally_draw_outline();
  EXPECT_TRUE(BlendModes().empty());
  self[v::hit] = 0;
  ally_draw_outline();
  EXPECT_EQ(BlendModes(), (std::vector<double>{bm_add, bm_normal}));
}

}  // namespace
