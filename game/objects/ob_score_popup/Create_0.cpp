// ob_score_popup, Create: the points just earned, where they were earned;
// the creator sets the text and its colour amount.
#include "game/lang/Game.h"

GAME_EVENT(ob_score_popup, Create, 0) {
  self[v::score_x] = self[v::x];
  line(2); self[v::score_y] = self[v::y];
  line(3); self[v::y_spd] = -4;
  line(4); self[v::y_fric] = 0.9;
  line(5); self[v::score_str] = "";
  line(6); self[v::angle] = 0;
  line(7); self[v::scale] = global[v::sys_language] == 4 ? 0.666 : 0.5;
  line(8); self[v::xscale] = 1.5;
  line(9); self[v::yscale] = 2 - self[v::xscale];
  line(10); self[v::stiff] = 0.1;
  line(11); self[v::sspd] = 0;
  line(12); self[v::sfric] = 0.85;
  line(13); self[v::push_dist] = 100;
  line(14); self[v::push_str] = 0.5;
  line(15); self[v::timer] = 120;
  line(16); self[v::color_t] = 0;
  line(17); self[v::col1] = make_colour_rgb(222, 240, 95);
  line(18); self[v::col2] = make_colour_rgb(233, 52, 92);
}
