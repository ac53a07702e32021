// Stand-in until the Shared game library (second half) issue lands: sc_optimized_trails emits no trail yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_optimized_trails) { return 0; }
