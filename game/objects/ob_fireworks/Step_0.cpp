// ob_fireworks, Step: advances the animation; gone after the last frame.
#include "game/lang/Game.h"

GAME_EVENT(ob_fireworks, Step, 0) {
  self[v::img] += self[v::img_spd];
  line(2); if (self[v::img] >= self[v::img_num]) instance_destroy();
  line(3); self[v::image_index] = self[v::img];
}
