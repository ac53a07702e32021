// Stand-in until the shared game library's second half lands:
// sc_make_boom(x, y, size) plays an explosion sound there; here it is silent.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_make_boom) {
  return 0;
}
