// Global script 3, run once before the first room: the table of object depths.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(3) { __global_object_depths(); }
