// Global script 2, run once before the first room: forced layer depth and the draw colour.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(2) { __init_global(); }
