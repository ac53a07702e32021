// ob_player, alarm 0: the timed part of a roll or dash is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Alarm, 0) { self[v::rl] = 2; }
