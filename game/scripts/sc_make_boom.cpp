// Stand-in until the shared game library (second half) issue lands: no explosion sound is played yet.
// sc_make_boom(x, y, size).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_make_boom) {
  return 0;
}
