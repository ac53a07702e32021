// The random tables of the bolt's shape: one number per point, a phase and
// a frequency per layer of noise.
#include "game/lang/Game.h"

GAME_EVENT(ob_lightning, Other, 10) {
  for (Value i = 0; i < self[v::lightning_points]; i += 1) self[v::lightning_rand][i] = random(1);
  line(2); for (Value j = 0; j < self[v::noise_iterations]; j += 1) {
    self[v::noise][j] = random(100);
    self[v::noise_var][j] = random_range(0.5, 2);
  }
}
