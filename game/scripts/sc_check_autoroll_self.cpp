// sc_check_autoroll_self: the auto-roll check from the player jet's own
// collision events (the jet is self).
#include "game/scripts/AutoRoll.h"

GAME_SCRIPT(sc_check_autoroll_self) {
  StartAutoRoll(self);
  return 0;
}
