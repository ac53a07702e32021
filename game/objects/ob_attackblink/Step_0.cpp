// ob_attackblink, Step: the blink goes with the instance it follows.
#include "game/lang/Game.h"

GAME_EVENT(ob_attackblink, Step, 0) {
  if (!instance_exists(self[v::papa])) instance_destroy();
}
