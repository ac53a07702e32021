// What the display's tests share: the game code prepared with the sounds it
// starts recorded and, with no room running, the views reading as zero.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/Code/Arguments.h"
#include "tests/unit/GameCodeTestSupport.h"

namespace hudtest {

inline std::vector<int> soundsPlayed;

inline void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}
inline void FakeZero(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(0);
}
inline void FakePlaySound(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  soundsPlayed.push_back(KVGI32(args, 0));
  result = MakeRealValue(1);
}

inline void PrepareHudCode() {
  PrepareGameCodeForTests();
  PointLinkAt(FN_audio_play_sound, "test_play_sound", FakePlaySound, 3);
  PointLinkAt(FN_audio_sound_gain, "test_nothing", FakeNothing, -1);
  for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
    const std::string_view name = entry->name;
    if (name.starts_with("view_get_") || name.starts_with("camera_get_view_")) {
      PointLinkAt(GameFunctionLink(entry - GameFunctionLinks), "test_zero", FakeZero, -1);
    }
  }
  soundsPlayed.clear();
}

}  // namespace hudtest
