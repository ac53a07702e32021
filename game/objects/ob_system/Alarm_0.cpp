// ob_system, alarm 0: the slow blink of the pause and settings pages.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 0) {
  self[v::col_remap] = self[v::col_remap] == 1 ? -1 : 1;
  line(2); self[v::alarm][0] = 10;
}
