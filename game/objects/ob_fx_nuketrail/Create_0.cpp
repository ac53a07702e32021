// ob_fx_nuketrail, Create: the warhead 600 pixels up and left of its target.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_nuketrail, Create, 0) {
  self[v::x] = self[v::room_width] / 2;
  line(2); self[v::y] = 0;
  line(3); self[v::mod_mult] = 1;
  line(4); self[v::image_index] = 0;
  line(5); self[v::image_speed] = 0.2;
  line(6); self[v::ver_mod1] = 0.6 * self[v::mod_mult];
  line(7); self[v::hor_mod1] = 0.08 * self[v::mod_mult];
  line(8); self[v::ver_mod2] = 0.2 * self[v::mod_mult];
  line(9); self[v::hor_mod2] = 0.09 * self[v::mod_mult];
  line(10); self[v::sprite] = 354;
  line(11); self[v::rot] = 270;
  line(12); self[v::spd] = 1.25;
  line(13); self[v::height_x] = 500;
  line(14); self[v::target_x] = self[v::height_x];
  line(15); self[v::target_y] = 0;
  line(16); self[v::shift_x] = 600;
  line(17); self[v::shift_y] = 600;
  line(18); self[v::final_x] = self[v::target_x] - self[v::shift_x];
  line(19); self[v::final_y] = self[v::target_y] - self[v::shift_y];
  line(20); self[v::entry_point] = 350;
  line(21); self[v::trail_alpha] = 0.5;
  line(22); self[v::contact] = 0;
}
