// ob_score_popup, Step: rises and slows, pushes nearby popups away, springs
// from wide and flat to its shape, and shrinks away over its last second.
#include "game/lang/Game.h"

GAME_EVENT(ob_score_popup, Step, 0) {
  self[v::score_y] += self[v::y_spd];
  line(2); self[v::y_spd] *= self[v::y_fric];
  line(3); const Value me = self[v::id];
  with (ob_score_popup) {
    if (self[v::id] == me) continue;
    self[v::_pdist] = point_distance(self[v::score_x], self[v::score_y], other[v::score_x], other[v::score_y]);
    if (self[v::_pdist] < self[v::push_dist]) {
      self[v::_pdir] = point_direction(self[v::score_x], self[v::score_y], other[v::score_x], other[v::score_y]);
      const Value push = abs(self[v::push_dist] - self[v::_pdist]) * self[v::push_str] + 1;
      self[v::score_x] -= lengthdir_x(push, self[v::_pdir]);
      self[v::score_y] -= lengthdir_y(push, self[v::_pdir]);
    }
  }
  line(12); self[v::sspd] += (1 - self[v::xscale]) * self[v::stiff];
  line(13); self[v::xscale] += self[v::sspd];
  line(14); self[v::yscale] = 2 - self[v::xscale];
  line(15); self[v::sspd] *= self[v::sfric];
  line(16); self[v::timer] -= 1;
  line(17); if (self[v::timer] < 60) {
    line(18); self[v::scale] *= self[v::timer] / 60;
    line(19); if (self[v::timer] < 0) instance_destroy();
  }
}
