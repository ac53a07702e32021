// What the dialogue code shares beyond the vocabulary: the built-ins it
// reaches without a link (the grid cell read, the camera's release) and the
// key codes it tests.
#pragma once

#include "game/lang/Game.h"

namespace game::dialogue {

inline constexpr int vk_anykey = 1, vk_tab = 9, vk_f12 = 123;

template <typename... Arguments>
inline Value CallNamedBuiltin(int32_t index, const Arguments&... arguments) {
  Value result;
  const RunningInstances frame = Running();
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) {
        CallBuiltin(frame.self, frame.other, result.Raw(), argc, index, pointers);
      },
      arguments...);
  return result;
}

// ds_grid_get(grid, column, row): a cell of a grid; outside the grid it reads
// as undefined and the runtime reports the access.
template <typename Grid, typename Column, typename Row>
inline Value GridCell(const Grid& grid, const Column& column, const Row& row) {
  static const int32_t index = DirectBuiltinIndex("ds_grid_get");
  return CallNamedBuiltin(index, grid, column, row);
}

template <typename Camera>
inline void camera_destroy(const Camera& camera) {
  static const int32_t index = DirectBuiltinIndex("camera_destroy");
  CallNamedBuiltin(index, camera);
}

}  // namespace game::dialogue

namespace game::dialogue {

// A text of the lang instance; until the language tables carry it, `fallback`
// stands in and the gap is logged once.
inline Value LangText(Slot name, const char* what, const char* fallback) {
  Value text = lang[name];
  if (GetValueString(text.Raw()) != nullptr) return text;
  static bool logged = false;
  if (!logged) {
    logged = true;
    show_debug_message(Value("The language tables do not carry the dialogue's texts yet (") + what + ")");
  }
  return fallback;
}

}  // namespace game::dialogue
