// ob_enemy1_rocket, Alarm 1: back on the player's jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Alarm, 1) {
  self[v::tgt] = ob_player;
  line(2); self[v::target] = ob_player[v::id];
}
