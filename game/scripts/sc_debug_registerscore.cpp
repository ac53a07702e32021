// Stand-in until the System controller and language tables issue lands:
// the developer statistics are not collected yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_debug_registerscore) { return 0; }
