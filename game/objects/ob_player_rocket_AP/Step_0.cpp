#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_AP, Step, 0) {
  self[v::speed] = self[v::spd];
  line(2); if (self[v::spd] < self[v::spd_max]) self[v::spd] += self[v::spd_plus];
  line(3); self[v::spd_plus] += self[v::speed_growth_rate];
  line(4); self[v::hit_timer] -= 1;
  line(5); if (self[v::bounce_counter] > 15) instance_destroy();
  line(6); if (self[v::hit_timer_default] < 3) self[v::hit_timer_default] = 3;
  line(7); self[v::image_angle] = self[v::direction];
  line(8); weapons::RunEngine(self);
}
