// Stand-in until the Game rules issue lands: sc_unlock(kind, number) unlocks nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_unlock) { return 0; }
