// ob_camera, Alarm 0: ends a slow motion at once.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera, Alarm, 0) { self[v::roomspeed_mod] = 1; }
