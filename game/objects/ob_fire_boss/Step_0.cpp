// ob_fire_boss, Step: on each emission step the flame moves to its part and,
// above the ground line, emits two fire particles. A flame whose part is gone
// has nothing left to burn on: it goes too, rather than read a dead instance.
#include "game/lang/Game.h"

GAME_EVENT(ob_fire_boss, Step, 0) {
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  line(2); self[v::timer] -= 1;
  line(3); if (self[v::timer] <= 0) {
    line(4); self[v::timer] = irandom_range(self[v::freqMin], self[v::freqMax]);
    line(5); self[v::x] = self[v::papa][v::x] + self[v::xmod];
    line(6); self[v::y] = self[v::papa][v::y] + self[v::ymod];
    line(7); if (self[v::y] < ob_ground[v::y] + 5) {
      for (int32_t n = 0; n < 2; ++n) {
        line(8); part_particles_create(global[v::ps_boss_fire], self[v::x] + random_range(-5, 5),
                                       self[v::y] + random_range(-5, 5), global[v::pt_boss_fire], 1);
      }
    }
  }
}
