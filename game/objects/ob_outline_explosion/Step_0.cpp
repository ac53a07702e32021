// ob_outline_explosion, Step: the speeds come from the creator's strength on
// the first step; the ring grows, slows and thins until it is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_outline_explosion, Step, 0) {
  if (self[v::first_step]) {
    line(2); self[v::first_step] = 0;
    line(3); self[v::radius_spd] = 20 + 60 * self[v::t];
    line(4); self[v::radius_fric] = 0.75 + 0.1 * self[v::t];
    line(5); self[v::outline_fric] = (0.9 + 0.075 * self[v::t]) * self[v::outline_fric_mult];
  }
  line(7); self[v::radius] += self[v::radius_spd];
  line(8); self[v::radius_spd] *= self[v::radius_fric];
  line(9); self[v::outline] *= self[v::outline_fric];
  line(10); self[v::outline] -= 0.0025;
  line(11); if (self[v::outline] < 0.0025) instance_destroy();
}
