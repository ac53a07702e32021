// Stand-in until the Shared game library (second half) issue lands: sc_camera_set_shake(force, time) shakes nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_camera_set_shake) { return 0; }
