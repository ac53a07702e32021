// ob_hack_active, Draw: a growing circle outline, fainter the farther the
// hacker is from the hack point.
#include "game/lang/Game.h"

GAME_EVENT(ob_hack_active, Draw, 0) {
  if (!instance_exists(self[v::from]) || !instance_exists(self[v::target])) return;
  line(2); {
    const Value distance = point_distance(self[v::from][v::x], self[v::from][v::y], self[v::target][v::x],
                                          self[v::target][v::y]);
    self[v::_ualpha] = min(self[v::alpha], 0.6) * clamp(1 - distance / self[v::target][v::hack_radius] * 0.5, 0, 1);
  }
  line(3); draw_set_alpha(self[v::_ualpha]);
  draw_set_circle_precision(16);
  draw_set_colour(16777215);
  draw_set_blend_mode(1);
  line(4); draw_circle_custom(self[v::x], self[v::y], self[v::r_add] + self[v::t] * 14, true);
  line(5); draw_set_blend_mode(0);
  draw_set_circle_precision(32);
}
