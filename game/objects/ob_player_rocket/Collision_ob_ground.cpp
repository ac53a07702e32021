// The sea swallows a rocket without a blast; the ground does not.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket, Collision, ob_ground) {
  if (global[v::location] == "ocean") self[v::should_explode] = 0;
  line(2); instance_destroy();
}
