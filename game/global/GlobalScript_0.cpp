// Global script 0, run once before the first room: the older action calls' globals.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(0) { __init_action(); }
