// Room Start
#include "game/lang/Game.h"

GAME_EVENT(obj_run_driver, Other, 4) {
  show_debug_message("driver room start " + string(self[v::room]));
}
