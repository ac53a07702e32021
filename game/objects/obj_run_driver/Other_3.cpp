// Game End
#include "game/lang/Game.h"

GAME_EVENT(obj_run_driver, Other, 3) {
  show_debug_message("driver game end");
}
