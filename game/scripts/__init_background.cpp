// __init_background(): nothing to set up; kept for the older start-up.
#include "game/lang/Game.h"

GAME_SCRIPT(__init_background) { return 0; }
