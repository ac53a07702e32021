// ob_system, user event 1: applies the vertical-sync setting, then the
// display set-up of user event 0.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 11) {
  display_reset(0, global[v::sys_vsync]);
  line(2); event_user(0);
}
