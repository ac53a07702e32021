// ob_target_generic, Alarm 0: the hit flash ends.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Alarm, 0) { self[v::hit] = 0; }
