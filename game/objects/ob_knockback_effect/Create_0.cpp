// A white streak beside the gun of a kicking minigun; the jet sets its
// direction, length and motion.
#include "game/lang/Game.h"

GAME_EVENT(ob_knockback_effect, Create, 0) {
  self[v::dir] = 0;
  self[v::dist1] = 80;
  self[v::dist2] = self[v::dist1];
  self[v::rnd1] = random_range(-0.1, 0.1);
  self[v::rnd2] = random_range(-0.1, 0.1);
}
