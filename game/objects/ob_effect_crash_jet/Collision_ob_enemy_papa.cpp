// ob_effect_crash_jet, collision with an enemy unit: after its first ten
// steps the wreck rams it.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Collision, ob_enemy_papa) {
  if (self[v::spawnTimer] >= 0) return;
  line(2); other[v::hp] -= 40;
  line(3); instance_destroy();
}
