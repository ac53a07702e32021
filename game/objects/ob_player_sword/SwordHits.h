// The sword's side of a cut: the partner is marked hit, the game slows down
// (more for a lethal cut) and the cut is heard.
#pragma once

#include "game/lang/Game.h"

namespace game::sword {

// Answers whether the cut is lethal.
inline bool MarkAndSlow(Instance& self, Instance& other) {
  other[v::hit] = 1;
  other[v::alarm][0] = 2;
  const bool lethal = other[v::hp] <= self[v::dmg];
  ob_camera[v::roomspeed_mod] = lethal ? 0.1 : 0.5;
  return lethal;
}

inline void HitSound(Instance& self) {
  audio_play_sound_at(12, self[v::x], self[v::y], 0, 300, 1000, 1, false, 1);
  audio_sound_gain(12, global[v::sys_sfx_volume], 0);
}

}  // namespace game::sword
