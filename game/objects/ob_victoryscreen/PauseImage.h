// The results screen frees the pause menu's captured screen image whenever
// its room starts or ends and when the game ends.
#pragma once

#include "game/lang/Game.h"

namespace game::results {

inline void FreePauseImage() {
  if (sprite_exists(global[v::pause_spr])) sprite_delete(global[v::pause_spr]);
}
inline void StopJingleAndMusic(Instance& self) {
  audio_stop_sound(self[v::vic_sound]);
  audio_stop_sound(91);
}

}  // namespace game::results
