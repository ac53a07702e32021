// ob_hackspot_effect, Draw: a thin bright circle and a faint glow behind it,
// both added to the picture, breathing with the hack point's phase.
#include "game/lang/Game.h"

GAME_EVENT(ob_hackspot_effect, Draw, 0) {
  if (!instance_exists(self[v::parent])) return;
  line(2); self[v::x] = self[v::parent][v::x];
  self[v::y] = self[v::parent][v::y];
  line(3); draw_set_circle_precision(40);
  draw_set_colour(16777215);
  draw_set_blend_mode(1);
  line(4); self[v::_ualpha] = min(self[v::parent][v::alpha] * 6, 1) * min(self[v::alpha] * 0.5, 0.5);
  line(5); const Value drawn = self[v::radius] * (1 + sin(self[v::parent][v::tt]) * 0.025);
  line(6); draw_set_alpha(self[v::_ualpha] * 0.75);
  draw_circle_custom(self[v::x], self[v::y], drawn, true);
  line(7); draw_set_alpha(self[v::_ualpha] * 0.075);
  draw_circle_color_custom(self[v::x], self[v::y], drawn, 0, 16777215, false);
  line(8); draw_set_blend_mode(0);
  draw_set_alpha(1);
}
