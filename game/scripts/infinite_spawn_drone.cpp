// Stand-in until the Game rules issue lands: infinite_spawn_drone leaves no drone outside the infinite mode.
#include "game/lang/Game.h"

GAME_SCRIPT(infinite_spawn_drone) { return 0; }
