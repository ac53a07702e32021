// ob_circle_explosion, Step: shrinks by 8 % a step until under a pixel.
#include "game/lang/Game.h"

GAME_EVENT(ob_circle_explosion, Step, 0) {
  self[v::radius] *= 0.92;
  line(2); if (self[v::radius] < 1) instance_destroy();
}
