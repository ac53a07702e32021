// The player jet's state as the effects read it: a flag or number of its
// flight state, 0 when there is no jet or the jet has not set that variable
// up yet (rooms place the effects before or beside the jet).
#pragma once

#include "game/lang/Game.h"

namespace game::effects {

inline Value PlayerState(Slot slot) {
  if (!instance_exists(ob_player)) return 0;
  Value state = ob_player[slot];
  if (state.Kind() == KIND_UNSET || state.Kind() == KIND_UNDEFINED) return 0;
  return state;
}

}  // namespace game::effects
