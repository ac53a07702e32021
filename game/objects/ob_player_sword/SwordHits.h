// The sword's side of a cut: the partner is marked hit and the game slows
// down (more for a lethal cut); the cut is heard (weapons::CutSound).
#pragma once

#include "game/objects/PlayerWeapons.h"

namespace game::sword {

// Answers whether the cut is lethal.
inline bool MarkAndSlow(Instance& self, Instance& other) {
  other[v::hit] = 1;
  other[v::alarm][0] = 2;
  const bool lethal = other[v::hp] <= self[v::dmg];
  ob_camera[v::roomspeed_mod] = lethal ? 0.1 : 0.5;
  return lethal;
}

}  // namespace game::sword
