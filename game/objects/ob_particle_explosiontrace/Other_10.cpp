// ob_particle_explosiontrace, User Event 0: lays the points evenly along the
// line, each jittered by up to 2 pixels, old and large at the origin, new and
// small at the tip, and sets the lifetime.
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, Other, 10) {
  const Value length = self[v::trace_lenght], n = self[v::trace_amount], oldest = self[v::trace_max_frames];
  line(2); self[v::step] = 0;
  line(3); for (self[v::i] = n; self[v::i] >= 1; self[v::i] -= 1) {
    const Value i = self[v::i];
    line(4); self[v::trace_x][i] = self[v::x] + lengthdir_x(length / n * i, self[v::trace_angle]) + irandom_range(-2, 2);
    line(5); self[v::trace_y][i] = self[v::y] + lengthdir_y(length / n * i, self[v::trace_angle]) + irandom_range(-2, 2);
    line(6); self[v::trace_rot][i] = irandom_range(0, 360);
  }
  line(8); for (self[v::i] = 0; self[v::i] <= n; self[v::i] += 1) {
    const Value i = self[v::i];
    line(9); self[v::trace_life][i] = oldest - i * oldest / n + random_range(-0.3, 0.1);
    line(10); self[v::trace_size][i] = ((1 - i / n) * 1.5 + random_range(0.1, 0.5)) * self[v::basic_size];
  }
  line(12); self[v::alarm][0] = n * oldest + 5;
}
