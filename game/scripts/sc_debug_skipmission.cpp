// sc_debug_skipmission(): any objective target counts as reached.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_debug_skipmission) {
  global[v::objective_progress] = 999999999;
  return 0;
}
