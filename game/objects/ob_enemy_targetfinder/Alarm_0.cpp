// ob_enemy_targetfinder, Alarm 0: armed, one step after creation.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_targetfinder, Alarm, 0) { self[v::i] = 1; }
