// ob_enemy0, Alarm 0: the hit flash ends.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Alarm, 0) { self[v::hit] = 0; }
