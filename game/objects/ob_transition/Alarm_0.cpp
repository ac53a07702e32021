// ob_transition, Alarm 0: the panel starts to slide.
#include "game/lang/Game.h"

GAME_EVENT(ob_transition, Alarm, 0) {
  self[v::stage] = 0;
}
