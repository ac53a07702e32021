// ob_particle_explosiontrace, Create: a trail of 100 to 210 pixels in a random
// direction, one point about every 10 pixels (fewer with reduced effects).
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, Create, 0) {
  self[v::trace_lenght] = irandom_range(100, 210);
  line(2); self[v::trace_angle] = irandom_range(0, 359);
  line(3); self[v::trace_amount] = round(self[v::trace_lenght] / 10);
  line(4); self[v::trace_max_frames] = 8;
  line(5); self[v::trace_sprite] = 321;
  line(6); self[v::basic_size] = choose(0.3, 0.4, 0.5, 0.6);
  line(7); if (global[v::sys_effects] == 0) self[v::trace_amount] = round(self[v::trace_amount] / 1.75);
  line(8); self[v::optimize] = 2;
  line(9); self[v::scroll_level] = instance_exists(ob_sys_scroll) ? 1 : 0;
  line(10); event_user(0);
}
