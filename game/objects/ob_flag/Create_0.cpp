// ob_flag, Create: the flag waves.
#include "game/lang/Game.h"

GAME_EVENT(ob_flag, Create, 0) { self[v::image_speed] = 0.3; }
