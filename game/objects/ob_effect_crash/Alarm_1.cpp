// ob_effect_crash, Alarm 1: the piece's timer.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Alarm, 1) {
  if (self[v::destroy_after_timer] == 1) instance_destroy();
}
