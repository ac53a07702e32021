// The cluster burst: a small blast where the bomb is and twelve bomblets
// fanned out along its heading.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, Alarm, 0) {
  self[v::dmg] = 20;
  self[v::aoe] = 25;
  line(2); instance_destroy();
  line(3); for (Value i = 0; i < 12; i += 1) {
    self[v::subbomb] = instance_create(self[v::x], self[v::y], ob_player_bomb);
    Value bomblet = self[v::subbomb];
    bomblet[v::speed] = self[v::speed] * random_range(0.9, 1.1);
    bomblet[v::direction] = self[v::image_angle] + random_range(-35, 35);
    bomblet[v::image_angle] = self[v::image_angle];
    bomblet[v::dmg] = 20;
    bomblet[v::aoe] = 120;
    bomblet[v::image_xscale] = 0.3;
    bomblet[v::image_yscale] = 0.3;
    bomblet[v::proxy] = 1;
  }
}
