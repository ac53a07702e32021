// Stand-in until the Game rules issue lands: the automatic evasion roll of the jet (other) on contact.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_check_autoroll_other) {
  if (global[v::autoroll] && other[v::roll_cooldown] == 0 && other[v::aftrbrn_mode] == 1) {
    other[v::roll_forced] = 1;
    other[v::roll_mode] = 1;
  }
  return 0;
}
