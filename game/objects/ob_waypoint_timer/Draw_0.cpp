// ob_waypoint_timer, Draw: the rim, then glow, edge, lit fill, entry flash
// and the shrinking disc of the time left.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_waypoint_timer, Draw, 0) {
  if (self[v::finished] == 0) {
    self[v::entry_alpha] = lerp(1, 0, (1 - self[v::hacked_timer] / self[v::hacked_timer_max]) * 4);
  }
  line(4); if (instance_exists(ob_player)) ring::Simulate(self);
  line(5); self[v::hacked_alpha] = self[v::hacked_timer] > 0 ? lerp(self[v::hacked_alpha], 1, 0.5)
                                                             : lerp(self[v::hacked_alpha], 0, 0.25);
  line(6); self[v::start_alpha] = lerp(self[v::start_alpha], 1, 0.05);
  line(7); if (self[v::alpha] <= 0.01) return;
  draw_set_colour(ring::kWhite);
  draw_set_blend_mode(1);
  self[v::tt] += 0.1;
  const Value shown = self[v::start_alpha] * self[v::alpha];
  line(11); self[v::_ualpha] = shown * (0.1 + 0.03 * sin(self[v::tt]) + 0.3 * self[v::hacked_alpha]);
  draw_set_alpha(self[v::_ualpha]);
  ring::Fan(self, self[v::_ualpha], ring::kBlack, self[v::circle_col]);
  line(14); self[v::_ualpha] = shown * (0.4 + 0.05 * sin(self[v::tt]));
  draw_set_alpha(self[v::_ualpha]);
  ring::Edge(self, self[v::_ualpha]);
  line(17); self[v::_ualpha] = shown * self[v::hacked_alpha] * self[v::activate_alpha] * 0.2;
  draw_set_alpha(self[v::_ualpha]);
  ring::Fan(self, self[v::_ualpha], self[v::circle_col], self[v::circle_col]);
  line(20); draw_set_blend_mode(0);
  draw_set_alpha(1);
  line(22); self[v::_ualpha] = self[v::entry_alpha];
  draw_set_alpha(self[v::_ualpha]);
  ring::Fan(self, clamp(self[v::_ualpha], 0, 1), ring::kWhite, ring::kWhite);
  line(25); if (self[v::hacked_timer] > 0) {
    draw_set_alpha(self[v::activate_alpha]);
    draw_set_colour(ring::kWhite);
    draw_circle(self[v::x] - 1, self[v::y] - 1, self[v::radius] * self[v::hacked_timer] / self[v::hacked_timer_max], false);
  }
  line(30); draw_set_blend_mode(0);
  draw_set_alpha(1);
}
