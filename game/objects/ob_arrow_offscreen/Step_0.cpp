// ob_arrow_offscreen, Step: shown while its unit lives; gone with it.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_offscreen, Step, 0) {
  if (instance_exists(self[v::papa])) {
    // A unit that never set `dead` (the enemy jets do not) counts as alive.
    self[v::visible] = self[v::papa][v::dead] == 1 ? 0 : 1;
  } else {
    line(3); instance_destroy();
  }
}
