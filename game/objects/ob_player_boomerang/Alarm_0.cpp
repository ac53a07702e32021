// The way back begins.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_boomerang, Alarm, 0) {
  self[v::proj_return] = 1;
}
