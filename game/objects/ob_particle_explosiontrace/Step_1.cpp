// ob_particle_explosiontrace, Begin Step: every `optimize` frames the points
// age and drift outward (the older the faster) and follow the level scroll.
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, Step, 1) {
  const Value n = self[v::trace_amount], every = self[v::optimize];
  line(2); self[v::step] -= 1;
  line(3); if (self[v::step] <= 0) {
    line(4); for (self[v::i] = n; self[v::i] >= 1; self[v::i] -= 1) self[v::trace_life][self[v::i]] += 0.1 * every;
    line(5); for (self[v::i] = n; self[v::i] >= 1; self[v::i] -= 1) {
      const Value i = self[v::i];
      const Value drift = self[v::trace_life][i] * 0.2 * every;
      line(6); self[v::trace_x][i] += lengthdir_x(drift, self[v::trace_angle]);
      line(7); self[v::trace_y][i] += lengthdir_y(drift, self[v::trace_angle]);
      line(8); if (self[v::scroll_level] && instance_exists(ob_sys_scroll)) {
        self[v::trace_x][i] += ob_sys_scroll[v::scroll_speed] * every;
      }
    }
    line(10); self[v::step] = every;
  }
}
