// ob_hack_active, Step: travels from the hacker (10 pixels ahead of the jet's
// nose, or a drone's origin) to the hack point and fades on arrival. A packet
// whose hacker or hack point is gone would stand invisible for ever or read a
// dead instance: it is destroyed instead.
#include "game/lang/Game.h"

GAME_EVENT(ob_hack_active, Step, 0) {
  if (!instance_exists(self[v::from]) || !instance_exists(self[v::target])) {
    instance_destroy();
    return;
  }
  line(2); self[v::t] += 0.02 * self[v::target][v::timer_spd];
  line(3); if (self[v::from][v::object_index] == ob_player) {
    self[v::px] = self[v::from][v::x] + lengthdir_x(10, self[v::from][v::image_angle]);
    self[v::py] = self[v::from][v::y] + lengthdir_y(10, self[v::from][v::image_angle]);
  } else {
    self[v::px] = self[v::from][v::x];
    self[v::py] = self[v::from][v::y];
  }
  line(8); self[v::x] = self[v::px] + (self[v::target][v::x] - self[v::px]) * self[v::t];
  line(9); self[v::y] = self[v::py] + (self[v::target][v::y] - self[v::py]) * self[v::t];
  line(10); if (self[v::t] < 0.9) {
    self[v::alpha] = min(1, 0.2 + self[v::t] * 2);
  } else {
    self[v::alpha] = lerp(self[v::alpha], 0, 0.25);
  }
  line(14); if (self[v::t] >= 1 && self[v::alpha] < 0.01) instance_destroy();
}
