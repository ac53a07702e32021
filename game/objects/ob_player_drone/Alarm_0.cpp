#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 0) {
  self[v::hit] = 0;
}
