// Global script 1, run once before the first room: the 3D compatibility globals.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(1) { __init_d3d(); }
