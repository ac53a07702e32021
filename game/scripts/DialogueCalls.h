// What the dialogue code shares beyond the vocabulary: the grid cell read,
// which compiled code reaches without a link, and the key codes it tests.
#pragma once

#include "game/lang/Game.h"

namespace game::dialogue {

inline constexpr int vk_anykey = 1, vk_tab = 9, vk_f12 = 123;

// ds_grid_get(grid, column, row): a cell of a grid; outside the grid it reads
// as undefined and the runtime reports the access.
template <typename Grid, typename Column, typename Row>
inline Value GridCell(const Grid& grid, const Column& column, const Row& row) {
  static const int32_t index = DirectBuiltinIndex("ds_grid_get");
  Value result;
  const RunningInstances frame = Running();
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) {
        CallBuiltin(frame.self, frame.other, result.Raw(), argc, index, pointers);
      },
      grid, column, row);
  return result;
}

}  // namespace game::dialogue
