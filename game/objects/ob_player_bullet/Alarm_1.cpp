// A bullet is never drawn on the step it is fired.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Alarm, 1) {
  self[v::visible] = true;
}
