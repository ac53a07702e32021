// ob_flash, Step: the grey falls by blink_spd a step; gone once it is dark.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, Step, 0) {
  if (self[v::brightness] <= 0) {
    line(2); self[v::brightness] = 0;
    line(3); instance_destroy();
  } else {
    line(5); self[v::brightness] -= self[v::blink_spd];
  }
}
