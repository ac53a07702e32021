// Spin with the speed, count down the timers and, on the way back, pull
// towards the jet the harder the farther it is (without a jet it flies on).
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_boomerang, Step, 0) {
  self[v::image_speed] = self[v::speed] / 16;
  line(2); self[v::sprite_index] = self[v::speed] < 10 ? Value(36) : Value(37);
  line(3); self[v::image_index] += self[v::image_speed];
  line(4); if (self[v::cd] > 0) self[v::cd] -= 1;
  line(5); if (self[v::return_timer] > 0) self[v::return_timer] -= 1;
  line(6); if (weapons::PlayerPresent()) {
    self[v::pd] = point_direction(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    self[v::dist] = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    self[v::dist] = clamp(self[v::dist], 0, 900);
    self[v::dist] = self[v::dist] / 900;
    self[v::spd] = lerp(self[v::min_acc], self[v::max_acc], self[v::dist]);
    if (self[v::proj_return]) motion_add(self[v::pd], self[v::spd]);
  }
  line(10); self[v::speed] = clamp(self[v::speed], 0, self[v::max_speed]);
}
