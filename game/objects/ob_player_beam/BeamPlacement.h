// The beam sits 30 pixels ahead of the jet along its heading; without a jet
// it stays where it was.
#pragma once

#include "game/objects/PlayerWeapons.h"

namespace game::beam {

inline void AlignWithJet(Instance& self) {
  if (!weapons::PlayerPresent()) return;
  self[v::image_angle] = ob_player[v::image_angle];
  self[v::x] = ob_player[v::x] + lengthdir_x(30, ob_player[v::image_angle]);
  self[v::y] = ob_player[v::y] + lengthdir_y(30, ob_player[v::image_angle]);
}

}  // namespace game::beam
