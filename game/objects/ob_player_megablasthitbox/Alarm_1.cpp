#include "game/lang/Game.h"

GAME_EVENT(ob_player_megablasthitbox, Alarm, 1) {
  self[v::mask_index] = 28;
}
