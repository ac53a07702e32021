// The wingman's random roaming point and pick; the End Step of the same step
// chooses the gun's target again.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 3) {
  self[v::alarm][3] = 240;
  line(2); self[v::target_x_rand] = irandom_range(100, self[v::room_width] - 100);
  self[v::target_y_rand] = irandom_range(200, self[v::room_height] - 575);
  line(3); if (instance_exists(ob_enemy_papa)) {
    self[v::target] = instance_find(ob_enemy_papa, irandom(instance_number(ob_enemy_papa) - 1));
    self[v::target_rand] = 0;
    self[v::forced_engage] = 1;
    if (random(100) < 20) {
      self[v::target_rand] = 1;
      self[v::forced_engage] = 0;
    }
  } else {
    self[v::target_rand] = 1;
    self[v::forced_engage] = 0;
  }
}
