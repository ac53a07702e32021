// ob_system, alarm 11: menu input is taken again one step after a page
// change.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 11) {
  self[v::ii] = 1;
}
