// The cutting window closes.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_dash_trail, Alarm, 0) {
  self[v::mask_index] = 1277;
}
