// ob_skylaser, Create: the beam's defaults; the boss-death script then aims it
// straight up and lays out its nodes.
#include "game/lang/Game.h"

GAME_EVENT(ob_skylaser, Create, 0) {
  self[v::node_len] = 48;
  line(2); self[v::node_base_width] = 64;
  line(3); self[v::pulse_spd] = 0.3;
  line(4); self[v::pulse_accel] = 1.005;
  line(5); self[v::pulse_wavelen] = 0.4;
  line(6); self[v::pulse_amplitude] = 32;
  line(7); self[v::fade_start] = -1;
  line(8); self[v::fade_spd] = 0;
  line(9); self[v::fade_wavelen] = 0.5;
  line(10); self[v::circle_end] = 0;
  line(11); self[v::t] = 0;
  line(12); self[v::targ_x] = self[v::x];
  line(13); self[v::targ_y] = self[v::y];
  line(14); self[v::targ_dir] = 0;
  line(15); self[v::targ_dist] = 0;
  line(16); self[v::node_num] = 0;
  line(17); self[v::node_dist][0] = 0;
  line(18); self[v::node_x][0] = self[v::x];
  line(19); self[v::node_y][0] = self[v::y];
  line(20); self[v::pulse_t] = -self[v::pulse_wavelen];
  line(21); self[v::fade_t] = self[v::fade_start];
  line(22); self[v::time] = 0;
  line(23); self[v::time_spd] = 0;
}
