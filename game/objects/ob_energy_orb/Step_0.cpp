// ob_energy_orb, Step: the springs move, the orb rises 250 pixels, trembles
// more and more over stage 2 and a random vertex is kicked every 16 frames.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_energy_orb, Step, 0) {
  UpdateSpringRing(self);
  line(2); self[v::radius_add] *= 0.95;
  line(3); self[v::orb_y] = lerp(self[v::orb_y], self[v::orb_target], 0.02);
  line(4); self[v::y] = self[v::ystart] + self[v::orb_y];
  line(5); self[v::radius] = self[v::radius_start] +
                             random(self[v::radius_blink] * global[v::dfx_timer] / global[v::dfx_time][2]) +
                             self[v::radius_add];
  line(6); if (global[v::dfx_timer] % 16 == 0) {
    const Value vertex = irandom_range(0, self[v::vertex_num] - 1);
    self[v::vertex_spd][vertex] += choose(-0.04, 0.04);
  }
}
