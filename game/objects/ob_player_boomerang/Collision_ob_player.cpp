// The catch: only a jet that neither rolls, dashes nor is shielded, and only
// once the boomerang has been away long enough; any touch restarts that wait.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_boomerang, Collision, ob_player) {
  sc_check_autoroll_other();
  line(2); if (other[v::roll_mode] == 0 && other[v::dash_invinci_timer] < 0 && other[v::nerability_mode] == 0 &&
               self[v::return_timer] <= 0) {
    instance_destroy();
  }
  line(5); self[v::return_timer] = 30;
}
