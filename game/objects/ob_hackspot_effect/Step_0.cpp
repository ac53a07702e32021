// ob_hackspot_effect, Step: widens towards 1.175 times max_radius and fades
// out over 200 steps, whether or not its hack point is still there (its Draw
// skips a ring whose hack point is gone).
#include "game/lang/Game.h"

GAME_EVENT(ob_hackspot_effect, Step, 0) {
  self[v::radius] = lerp(self[v::radius], self[v::max_radius] * 1.175, 0.01);
  line(2); self[v::alpha] -= 0.005;
  line(3); if (self[v::alpha] <= 0) instance_destroy();
}
