// ob_enemy_papa, collision with the player's jet: records what last hit the
// player; the damage itself is the child's.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_papa, Collision, ob_player) {
  if (other[v::roll_mode] == 0 && other[v::dash_invinci_timer] < 0 && other[v::nerability_mode] == 0) {
    line(2); global[v::last_hit_source] = "collision";
    line(3); if (global[v::debug_collectstats] == 1 && !self[v::debug_lockevade]) sc_debug_registerhit(1);
  }
  line(5); if (global[v::debug_collectstats] == 1 && other[v::roll_mode] == 1 && !self[v::debug_lockevade]) {
    sc_debug_registerhit(2);
  }
}
