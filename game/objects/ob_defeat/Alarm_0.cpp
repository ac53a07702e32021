// ob_defeat, Alarm 0: the intro animation begins.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Alarm, 0) {
  self[v::i] = 1;
}
