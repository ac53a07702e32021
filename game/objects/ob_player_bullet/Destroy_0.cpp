#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Destroy, 0) {
  if (self[v::create_impact] == 1) {
    line(2); instance_create(self[v::x] + lengthdir_x(20, self[v::direction]),
                             self[v::y] + lengthdir_y(20, self[v::direction]), ob_bulletimpact);
  }
  line(4); explode_upgrade(self[v::x], self[v::y]);
  // The accuracy bonus: player shots that hit raise it, misses lower it;
  // the drones' shots leave it alone.
  line(5); if (self[v::drone_shot] == 0) {
    const bool flame = self[v::flame_thrower] == 1;
    if (self[v::shot_hit] == 1) {
      global[v::score_bulletbonus] += flame ? 0.009 : 0.02;
    } else {
      global[v::score_bulletbonus] -= flame ? 0.002 : 0.008;
    }
  }
  line(12); global[v::score_bulletbonus] = clamp(global[v::score_bulletbonus], 1, 2);
}
