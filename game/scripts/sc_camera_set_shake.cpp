// Stand-in until the shared game library (second half) issue lands: sc_camera_set_shake does nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_camera_set_shake) { return 0; }
