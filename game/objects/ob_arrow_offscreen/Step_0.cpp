// ob_arrow_offscreen, Step: shown while its unit lives; gone with it.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_offscreen, Step, 0) {
  if (instance_exists(self[v::papa])) {
    self[v::visible] = 1 - self[v::papa][v::dead];
  } else {
    line(3); instance_destroy();
  }
}
