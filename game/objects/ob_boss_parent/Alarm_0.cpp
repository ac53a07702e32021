// ob_boss_parent, Alarm 0: the hit flash of a boss or boss part ends.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_parent, Alarm, 0) { self[v::hit] = 0; }
