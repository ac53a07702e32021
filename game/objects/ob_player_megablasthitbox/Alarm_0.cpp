#include "game/lang/Game.h"

GAME_EVENT(ob_player_megablasthitbox, Alarm, 0) {
  self[v::damage_avalable] = 0;
  self[v::mask_index] = 1277;
  line(2); instance_destroy();
}
