// Stand-in until the shared game library (second half) issue lands: sc_create_effect_crash does nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_create_effect_crash) { return 0; }
