// ob_escortship, Alarm 0: the hit flash ends.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Alarm, 0) { self[v::hit] = 0; }
