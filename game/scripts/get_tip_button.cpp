// Stand-in until the Game rules issue lands: get_tip_button(goal) sets the
// display's button icons for the goal; until then every tip keeps the blank
// icons the tip list set before the call.
#include "game/lang/Game.h"

GAME_SCRIPT(get_tip_button) {
  return 0;
}
