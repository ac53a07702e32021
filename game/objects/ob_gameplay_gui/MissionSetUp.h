// The display's per-frame events read the mission's globals (objective word,
// mode, danger and duel counters ...), which the mission's set-up writes.
// A room entered without that set-up (a tour of the rooms, a debug jump)
// leaves the display idle instead of stopping on an unset value.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

// Start-up leaves the objective an empty text; a mission's set-up names it.
inline bool MissionSetUp() {
  const Value objective = global[v::objective];
  return bool(is_string(objective)) && objective != "";
}

}  // namespace game::hud
