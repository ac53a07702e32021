// ob_rays, Draw End: the rays turn (ever slower) and, in the last 50 frames
// of stage 1, open up fast; they go when the sequence reaches stage 2.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_rays, Draw, 73) {
  if (global[v::dfx_stage] > 1) {
    instance_destroy();
    return;
  }
  line(3); draw_set_colour(FlashColour());
  line(4); draw_set_alpha(1);
  const bool opening = global[v::dfx_timer] > global[v::dfx_time][1] - 50;
  line(5); for (self[v::a] = 0; self[v::a] < self[v::rays]; self[v::a] += 1) {
    const Value a = self[v::a];
    line(6); if (opening) {
      line(7); self[v::ray_dspd][a] = self[v::ray_dspd][a] * self[v::ray_dspd_acc][a];
      line(8); self[v::ray_dspd][a] += self[v::ray_dspd_add][a];
      line(9); self[v::_dir] = sign(self[v::ray_angle][a][1] - self[v::ray_angle][a][0]);
      line(10); self[v::ray_angle][a][0] -= self[v::ray_dspd][a] * self[v::_dir];
      line(11); self[v::ray_angle][a][1] += self[v::ray_dspd][a] * self[v::_dir];
    }
    line(13); self[v::ray_spd][a][0] *= 0.98;
    line(14); self[v::ray_spd][a][1] *= 0.98;
    line(15); self[v::ray_angle][a][0] += self[v::ray_spd][a][0];
    line(16); self[v::ray_angle][a][1] += self[v::ray_spd][a][1];
    line(17); draw_circle_curve(self[v::x], self[v::y], 2000, 20, self[v::ray_angle][a][0],
                                clamp(self[v::ray_angle][a][1] - self[v::ray_angle][a][0], -360, 360), 0, false);
  }
  line(19); draw_set_colour(16777215);
}
