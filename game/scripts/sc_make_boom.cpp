// Stand-in until the Shared game library (second half) issue lands: sc_make_boom(x, y, size) plays no sound yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_make_boom) { return 0; }
