// ob_effect_crash_jet, collision with the ground and sea: ignored for the
// first five steps; into the sea the wreck goes without an explosion.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Collision, ob_ground) {
  if (self[v::spawnTimer] >= 5) return;
  line(2); self[v::y] += 2;
  line(3); if (global[v::location] == "ocean") self[v::should_explode] = 0;
  line(4); instance_destroy();
}
