// ob_lensflare, Step: advances the animation; gone after the last frame.
#include "game/lang/Game.h"

GAME_EVENT(ob_lensflare, Step, 0) {
  self[v::img] += self[v::imgSpd];
  line(2); if (self[v::img] < self[v::image_number]) {
    self[v::image_index] = self[v::img];
  } else {
    instance_destroy();
  }
}
