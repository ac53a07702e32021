// A mission room for the tests of the camera, screen and score objects: the
// game's code prepared, the objects they read made by number, view 0 on a
// camera of its own, and the built-ins that reach the window, the pads, the
// sound device or the frame timing pointed at recording fakes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Run/CurrentEvent.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

namespace missiontest {

// Every call of a faked built-in, with its arguments as numbers.
struct Recorder {
  std::map<std::string, std::vector<std::vector<double>>> calls;
  void Clear() { calls.clear(); }
  const std::vector<double>& Last(const std::string& name) {
    static const std::vector<double> none;
    auto found = calls.find(name);
    return found == calls.end() || found->second.empty() ? none : found->second.back();
  }
};
inline Recorder recorder;

template <const char* Name>
void Record(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  std::vector<double> numbers;
  for (int32_t i = 0; i < argc; ++i) numbers.push_back(KVGR(args, i));
  recorder.calls[Name].push_back(numbers);
}

inline void PointLinkAt(GameFunctionLink link, const char* fakeName, BuiltinFunction handler) {
  int index = -1;
  if (!FindFunctionIndex(fakeName, &index)) {
    AddBuiltinFunction(fakeName, handler, -1, 0);
    FindFunctionIndex(fakeName, &index);
  }
  GameFunctionLinks[link].index = index;
}

inline constexpr char kGameSetSpeed[] = "game_set_speed";
inline constexpr char kListenerPosition[] = "audio_listener_position";
inline constexpr char kListenerOrientation[] = "audio_listener_orientation";
inline constexpr char kVibration[] = "gamepad_set_vibration";

class MissionFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessMode = true;
    NewDataFormat = true;
    PrepareGameCodeForTests();
    PointLinkAt(FN_game_set_speed, "test_game_set_speed", Record<kGameSetSpeed>);
    PointLinkAt(FN_audio_listener_position, "test_listener_position", Record<kListenerPosition>);
    PointLinkAt(FN_audio_listener_orientation, "test_listener_orientation", Record<kListenerOrientation>);
    PointLinkAt(FN_gamepad_set_vibration, "test_gamepad_set_vibration", Record<kVibration>);
  }

  void SetUp() override {
    recorder.Clear();
    CameraManager_FreeAll();
    world.room.width = 20000;
    world.room.height = 8000;
    runner_ = world.AddInstance(world.AddObject(0, "obj_runner")->index);
    frame_ = std::make_unique<game::Frame>("tsl_test", runner_, runner_);
    const game::Value camera = game::camera_create();
    game::view_set_camera(0, camera);
    game::camera_set_view_pos(camera, 0, 0);
    game::camera_set_view_size(camera, 960, 540);
  }
  void TearDown() override {
    frame_.reset();
    CameraManager_FreeAll();
  }

  // An instance of the object (made once) at (x, y).
  CInstance* Add(const game::Object& object, const char* name, double x = 0, double y = 0) {
    if (FindObjectByIndex(object.number) == nullptr) world.AddObject(object.number, name);
    CInstance* instance = world.AddInstance(object.number);
    instance->x = float(x);
    instance->y = float(y);
    return instance;
  }
  static game::Instance Of(CInstance* instance) { return game::Instance(instance); }
  static double View(int property) { return game::__view_get(property, 0).Real(); }

  TargetWorld world;

 private:
  CInstance* runner_ = nullptr;
  std::unique_ptr<game::Frame> frame_;
};

}  // namespace missiontest
