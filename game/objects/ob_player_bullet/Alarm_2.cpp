// The arcade's critical bullet: decided once, a step after firing, with a
// chance of one in minigun_crit_chance + 1.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Alarm, 2) {
  if (instance_exists(ob_infinitegamecontroller) && ob_infinitegamecontroller[v::minigun_crit_chance] > 0) {
    line(2); if (irandom_range(0, ob_infinitegamecontroller[v::minigun_crit_chance]) == 0) {
      line(3); self[v::dmg] *= 3;
      line(4); self[v::sprite_index] = 6;
    }
  }
}
