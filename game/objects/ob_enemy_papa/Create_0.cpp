// ob_enemy_papa, Create: what the shared enemy scripts expect on every enemy.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_papa, Create, 0) {
  if (global[v::debug_collectstats] == 1) {
    line(2); self[v::onscreen_timer] = 0;
    line(3); self[v::shot_type] = "plane:::::";
    line(4); self[v::debug_lockevade] = 0;
  }
  line(6); self[v::tr_spacing] = 1;
  line(7); self[v::last_damage_source] = "generic";
}
