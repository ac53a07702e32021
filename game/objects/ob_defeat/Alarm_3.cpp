// ob_defeat, Alarm 3: the screen starts turning black and white.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Alarm, 3) {
  self[v::bnw_change] = 1;
}
