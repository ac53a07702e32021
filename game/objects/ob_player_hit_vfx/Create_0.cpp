// ob_player_hit_vfx, Create: the hit on the player jet, at a random quarter turn.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_hit_vfx, Create, 0) {
  self[v::image_speed] = 0.4;
  line(2); self[v::rot] = choose(0, 90, 180, 270);
}
