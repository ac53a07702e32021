// ob_rays, Create: seven rays, each two edges starting together at a random
// angle and turning at slightly different speeds, which opens the ray.
#include "game/lang/Game.h"

GAME_EVENT(ob_rays, Create, 0) {
  self[v::rays] = 1;
  line(2); self[v::rays_max] = 7;
  line(3); for (self[v::a] = 0; self[v::a] < self[v::rays_max]; self[v::a] += 1) {
    const Value a = self[v::a];
    line(4); self[v::_angle] = random(360);
    line(5); self[v::ray_angle][a][0] = self[v::_angle];
    self[v::ray_angle][a][1] = self[v::_angle];
    line(6); self[v::_angspd] = choose(-1, 1) * random_range(3, 6);
    line(7); self[v::ray_spd][a][0] = self[v::_angspd];
    line(8); self[v::ray_spd][a][1] = self[v::_angspd] + choose(-1, 1) * random_range(0.5, 2);
    line(9); self[v::ray_dspd][a] = 0;
    line(10); self[v::ray_dspd_acc][a] = random_range(1.05, 1.1);
    line(11); self[v::ray_dspd_add][a] = random_range(0.05, 0.1);
  }
}
