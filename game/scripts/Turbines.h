// The background wind turbines of the valley and the outskirts: each
// ob_bg_turbine's mast and its three blades at the turbine's own angles,
// drawn in the near pass just before the front layer.
#pragma once

#include "game/scripts/LayeredBackdrop.h"

namespace game::backdrop {

inline void DrawTurbines(Instance& self) {
  if (!instance_exists(ob_bg_turbine)) return;
  Instance other = self;  // inside the block, `other` is the mission control
  with(ob_bg_turbine) {
    DrawSpriteDirect(581, 0, self[v::x], self[v::y]);
    for (Slot blade : {v::blade1, v::blade2, v::blade3}) {
      DrawSpriteExtDirect(582, 0, self[v::x], self[v::y], 1, 1, self[blade], 16777215, 1);
    }
  }
}

struct TurbineExtras : NoExtras {
  void BeforeNear(Instance& self, int layer) const {
    if (layer == 1) DrawTurbines(self);
  }
};

}  // namespace game::backdrop
