// Stand-in until the controller extras issue lands: sc_debug_registerdeath does nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_debug_registerdeath) { return 0; }
