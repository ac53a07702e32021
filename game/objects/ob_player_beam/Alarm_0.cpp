#include "game/lang/Game.h"

GAME_EVENT(ob_player_beam, Alarm, 0) {
  self[v::damage_avalable] = 0;
}
