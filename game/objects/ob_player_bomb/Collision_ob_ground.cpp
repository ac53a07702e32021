// On the sea the bomb sinks as a depth charge: a submerged submarine is hurt
// and surfaces 90 steps later (unless its alarm already runs).
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, Collision, ob_ground) {
  if (global[v::location] == "ocean") {
    self[v::should_explode] = 0;
    if (instance_exists(ob_submarine)) {
      with (ob_submarine) {
        if (self[v::alarm][0] == -1) self[v::alarm][0] = 90;
      }
    }
  }
  line(8); instance_destroy();
}
