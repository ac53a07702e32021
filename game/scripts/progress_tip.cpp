// Stand-in until the Game rules issue lands: progress_tip(i) advances tip i
// towards its goal; until then only the mission objects move a tip on.
#include "game/lang/Game.h"

GAME_SCRIPT(progress_tip) {
  return 0;
}
