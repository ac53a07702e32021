// ob_enemy0_bullet, collision with the player's jet: hurts a jet that can be
// hit once the bullet has flown its first 10 steps; else flies through.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Collision, ob_player) {
  sc_check_autoroll_other();
  line(2); if (other[v::roll_mode] == 0 && other[v::dash_invinci_timer] < 0 && other[v::nerability_mode] == 0 &&
               self[v::lifetime] > 10) {
    line(3); damage_player(self[v::dmg], "bullet");
    line(4); instance_destroy();
    line(5); if (global[v::debug_collectstats] == 1) sc_debug_registerhit(1);
  }
  line(7); if (global[v::debug_collectstats] == 1 && other[v::roll_mode] == 1 && !self[v::debug_lockevade]) {
    sc_debug_registerhit(2);
  }
}
