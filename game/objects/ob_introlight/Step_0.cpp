// ob_introlight, Step: eases in for 180 steps, then goes out in 5.
#include "game/lang/Game.h"

GAME_EVENT(ob_introlight, Step, 0) {
  self[v::timer] += 1;
  line(2); if (self[v::timer] < 180) {
    line(3); self[v::alpha] = lerp(self[v::alpha], 1, 0.05);
    line(4); self[v::flare_size] = lerp(self[v::flare_size], 1, 0.025);
  } else {
    line(6); self[v::alpha] -= 0.2;
    line(7); if (self[v::alpha] <= 0) instance_destroy();
  }
}
