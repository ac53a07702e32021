// Stand-in until the Dialogue issue lands: no conversation is set up yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_dial_initialize) { return 0; }
