// Stand-in until the shared game library (second half) issue lands: sc_play_sync_group does nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_play_sync_group) { return 0; }
