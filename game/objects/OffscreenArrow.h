// The off-screen arrow that points at a unit outside the view.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline void MakeOffscreenArrow(Instance& self, double icon, double colour) {
  self[v::aoff] = instance_create(self[v::x], self[v::y], ob_arrow_offscreen);
  Of(self[v::aoff])[v::papa] = self[v::id];
  Of(self[v::aoff])[v::icon] = icon;
  Of(self[v::aoff])[v::col] = colour;
}

}  // namespace game
