// Stand-in until the game rules issue lands: with auto-roll on, a jet whose
// roll is ready and whose afterburner burns rolls by itself.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_check_autoroll_self) {
  if (global[v::autoroll] && self[v::roll_cooldown] == 0 && self[v::aftrbrn_mode] == 1) {
    self[v::roll_forced] = 1;
    self[v::roll_mode] = 1;
  }
  return 0;
}
