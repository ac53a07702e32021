// sc_check_autoroll_other: the auto-roll check from another object's
// collision event with the player jet (the jet is other).
#include "game/scripts/AutoRoll.h"

GAME_SCRIPT(sc_check_autoroll_other) {
  StartAutoRoll(other);
  return 0;
}
