// ob_fx_introdebree, End Step: the piece descends until it burns up or lands;
// its landing point sits on a horizon that follows the camera.
#include "game/objects/ob_fx_introdebree/Descent.h"

using namespace game::effects;

GAME_EVENT(ob_fx_introdebree, Step, 2) {
  if (self[v::shift_x] < self[v::burn_point]) self[v::burnt] = 1;
  line(2); if (self[v::shift_x] > 0 && self[v::burnt] == 0) {
    self[v::shift_x] -= self[v::spd];
    self[v::shift_y] -= self[v::spd];
  }
  line(3); if (self[v::shift_x] < 0 || self[v::shift_y] < 0) {
    self[v::shift_x] = 0;
    self[v::shift_y] = 0;
  }
  line(4); if (self[v::shift_x] < 3) self[v::contact] = 1;
  line(5); if (self[v::trail_alpha] < 0.01) instance_destroy();
  line(6); self[v::focus_view] = self[v::view_current];
  line(7); const Value cy = __view_get(1, self[v::focus_view]) + __view_get(3, self[v::focus_view]) / 2;
  line(8); self[v::t] = clamp(map_range(cy, self[v::minY], self[v::maxY], 0, 1), 0, 1);
  line(9); self[v::vY] = cy + 270;
  line(10); self[v::hY] = self[v::vY] + self[v::horizonOffset] - self[v::t] * self[v::horizonOffset] -
                          self[v::horizonHeight];
  line(11); const Value cx = __view_get(0, 0) + __view_get(2, 0) / 2;
  line(12); self[v::para_shift] = (cx - 480) * self[v::parallax_set];
  line(13); self[v::target_y] = self[v::hY];
  line(14); self[v::target_x] = self[v::height_x] + self[v::para_shift] + cx - 480;
}
