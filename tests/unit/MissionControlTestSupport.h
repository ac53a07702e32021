// A mission room for the mission controls' tests: the compiled game's
// objects in one room with a view, the ground, and the sound, music and
// room built-ins answered by recording fakes, so a test reads which sounds
// a controller started, where and how loud.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "game/scripts/ParticleSystems.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Room/Room.h"
#include "tests/unit/DialogueTestSupport.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"

namespace missiontest {

using namespace game;

struct Call {
  std::string name;
  std::vector<double> args;
};

struct Recording {
  std::vector<Call> calls;
  std::set<int> playing;  // sounds audio_is_playing answers true for
  int nextSoundInstance = 9000;

  std::vector<Call> Named(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
      if (call.name == name) found.push_back(call);
    }
    return found;
  }
  // The sounds started, in order.
  std::vector<int> Played() const {
    std::vector<int> sounds;
    for (const Call& call : Named("audio_play_sound")) sounds.push_back(int(call.args[0]));
    return sounds;
  }
};
inline Recording recording;

template <int N>
struct Fake;

#define MISSION_FAKE(N, link, answer)                                                                   \
  template <>                                                                                         \
  struct Fake<N> {                                                                                    \
    static constexpr GameFunctionLink kLink = link;                                                   \
    static constexpr const char* kName = #link;                                                       \
    static void Run(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {  \
      Call call{std::string(kName).substr(3), {}};                                                    \
      for (int32_t i = 0; i < argc; ++i) call.args.push_back(ValueToReal(args[i]));                  \
      recording.calls.push_back(call);                                                                \
      result = MakeRealValue(answer);                                                                 \
    }                                                                                                 \
  };
MISSION_FAKE(0, FN_audio_play_sound, recording.nextSoundInstance++)
MISSION_FAKE(1, FN_audio_sound_gain, 0)
MISSION_FAKE(2, FN_audio_sound_set_track_position, 0)
MISSION_FAKE(3, FN_audio_is_playing, recording.playing.count(ValueToInt32(args[0])) ? 1 : 0)
MISSION_FAKE(4, FN_audio_pause_sync_group, 0)
MISSION_FAKE(5, FN_room_goto, 0)
MISSION_FAKE(6, FN_audio_create_sync_group, 7)
MISSION_FAKE(7, FN_audio_play_in_sync_group, 0)
MISSION_FAKE(8, FN_audio_stop_sync_group, 0)
MISSION_FAKE(9, FN_audio_destroy_sync_group, 0)
#undef MISSION_FAKE
constexpr int kFakes = 10;

template <int... N>
void PointFakes(std::integer_sequence<int, N...>) {
  (PointLinkAt(Fake<N>::kLink, (std::string("mission_test_") + Fake<N>::kName).c_str(), Fake<N>::Run, -1), ...);
}

inline constexpr int kMissionRoom = 40;

class MissionRoomFixture : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
    PointFakes(std::make_integer_sequence<int, kFakes>());
  }

  void SetUp() override {
    ObjectFixture::SetUp();
    recording = Recording{};
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    ASSERT_TRUE(LoadObjects(datawriter::DescribeCompiledObjects()));
    room.width = 8000;
    room.height = 3000;
    SetCurrentRoom(&room);
    CurrentRoomIndex = kMissionRoom;
    runner = Make(ob_enemy4_olld, 0, 0);  // an object with no code runs the test's code
    frame.emplace("tsl_test", runner, runner);
    for (int view = 0; view < 2; ++view) {
      cameras[view] = camera_create();
      view_set_camera(view, cameras[view]);
      camera_set_view_size(cameras[view], 960, 540);
    }
    game_rules_test::StartGameRules();
    dialogue_test::StartDialogueSettings();
    for (Slot zero : {v::newgameplus, v::current_mode_played, v::current_mission_played, v::won,
                      v::objective_failed, v::bgm_level, v::dialogue_queue, v::hack_module, v::sys_showmode,
                      v::showmode_wave, v::showmode_progress, v::sys_debug_disablehud, v::dial_current_pointer}) {
      global[zero] = 0;
    }
    for (Slot volume : {v::sys_sfx_volume, v::sys_bgm_volume, v::sys_menu_volume}) global[volume] = 0.5;
    global[v::bgm_sg] = -1;
    global[v::boss_id] = noone;
    global[v::last_room] = 3;  // entered from the hangar: a first attempt
    global[v::show_finalboss_mid_scene] = 1;
    global[v::arcade_lut_chance] = 50;
    for (int mission : {0, 7, 22, 29, 30, 40}) {
      for (int mode = 0; mode < 3; ++mode) global[v::s_mission_complete][mission][mode] = 0;
    }
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    particles = part_system_create();  // what clear_particles empties
    for (Slot system : kParticleSystems) global[system] = particles;
    ground = Make(ob_ground, 0, 2600);
  }

  void TearDown() override {
    frame.reset();
    while (room.activeInstances.first != nullptr) DestroyInstance(room.activeInstances.first, &room.activeInstances);
    for (const Value& camera : cameras) CameraManager_Remove(camera.Int());
    ParticleSystem_Destroy(particles.Int());
    SetCurrentRoom(nullptr);
    ObjectFixture::TearDown();
  }

  CInstance* Make(Object object, double x, double y) {
    const Value made = game::instance_create(x, y, object);
    return FindInstanceById(made.Int());
  }
  int Count(Object object) { return game::instance_number(object).Int(); }

  CInstance* Only(Object object) {
    for (CInstance* i = room.activeInstances.first; i != nullptr; i = i->roomNext) {
      if (i->objectIndex == object.number) return i;
    }
    return nullptr;
  }

  // The jet at (x, y), already flying (its creation moves it to its launch point).
  CInstance* Player(double x, double y, bool started = true) {
    CInstance* jet = Make(ob_player, x, y);
    Instance p(jet);
    p[v::x] = x;
    p[v::y] = y;
    p[v::started] = started ? 1 : 0;
    p[v::dead] = 0;
    p[v::outro] = 0;
    p[v::hspeed] = 0;
    p[v::vspeed] = 0;
    p[v::speed] = 0;
    p[v::tutorial_perfect_evasion] = 0;
    return jet;
  }

  // The HUD with its six parallel tip lists, empty.
  CInstance* Hud() {
    CInstance* gui = Make(ob_gameplay_gui, 0, 0);
    Instance g(gui);
    for (Slot list : {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
      g[list] = ds_list_create();
    }
    return gui;
  }

  // A retry: the room being entered is the room that was left.
  void Retry() { global[v::last_room] = kMissionRoom; }

  // Runs one event of an instance as the frame loop would.
  void Run(CInstance* instance, void (*event)(CInstance*, CInstance*)) { event(instance, instance); }

  CRoom room;
  CInstance* runner = nullptr;
  CInstance* ground = nullptr;
  std::optional<Frame> frame;
  Value cameras[2];
  Value particles;
};

}  // namespace missiontest
