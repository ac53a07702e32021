// ob_rays, Step: one more ray each 25 frames of the boss-death timer.
#include "game/lang/Game.h"

GAME_EVENT(ob_rays, Step, 0) {
  if (global[v::dfx_timer] % 25 == 0 && self[v::rays] < self[v::rays_max]) self[v::rays] += 1;
}
