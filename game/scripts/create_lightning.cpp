// Stand-in until the player weapons issue lands: create_lightning makes no
// bolts yet.
#include "game/lang/Game.h"

GAME_SCRIPT(create_lightning) { return 0; }
