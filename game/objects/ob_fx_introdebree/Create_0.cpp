// ob_fx_introdebree, Create: a burning piece that will fall onto a random
// point of the intro's horizon, burning up or landing on the way.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_introdebree, Create, 0) {
  self[v::mod_mult] = random_range(0.8, 1.5);
  line(2); self[v::image_index] = irandom_range(0, 100);
  line(3); self[v::ver_mod1] = 0.6 * self[v::mod_mult];
  line(4); self[v::hor_mod1] = 0.08 * self[v::mod_mult];
  line(5); self[v::ver_mod2] = 0.2 * self[v::mod_mult];
  line(6); self[v::hor_mod2] = 0.09 * self[v::mod_mult];
  line(7); self[v::ver_mod3] = 0.6 * self[v::mod_mult];
  line(8); self[v::hor_mod3] = 0.08 * self[v::mod_mult];
  line(9); self[v::sprite] = 352;
  line(10); self[v::rot] = 270;
  line(11); self[v::spd] = random_range(0.15, 1.1);
  line(12); self[v::image_speed] = random_range(0.15, 0.25);
  line(13); self[v::height_x] = irandom_range(0, 1000);
  line(14); self[v::target_x] = self[v::height_x];
  line(15); self[v::target_y] = 0;
  line(16); self[v::shift_x] = irandom_range(500, 800);
  line(17); self[v::shift_y] = self[v::shift_x];
  line(18); self[v::final_x] = self[v::target_x] - self[v::shift_x];
  line(19); self[v::final_y] = self[v::target_y] - self[v::shift_y];
  line(20); self[v::entry_point] = irandom_range(250, 350);
  line(21); self[v::burn_point] = irandom_range(-200, 100);
  line(22); self[v::trail_alpha] = 0.5;
  line(23); self[v::contact] = 0;
  line(24); self[v::burnt] = 0;
  line(25); self[v::splash_index] = 0;
  line(26); self[v::parallax_set] = random_range(0.02, 0.04);
  line(27); self[v::focus_view] = 0;
  line(28); self[v::minY] = 0;
  line(29); self[v::maxY] = self[v::room_height];
  line(30); self[v::horizonHeight] = 240;
  line(31); self[v::horizonOffset] = 170;
}
