// The ground always kills; the sea takes the drone without an explosion.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Collision, ob_ground) {
  self[v::hp] = -1;
  line(2); if (global[v::location] == "ocean") self[v::should_explode] = 0;
}
