// The step count starts at 10 once per run; a game restart keeps it.
#include "game/lang/Game.h"

GAME_EVENT(obj_run_driver, Create, 0) {
  self[v::frames] = 0;
  line(2); if (!is_real(global[v::total_score])) global[v::total_score] = 10;
  line(3); show_debug_message("driver create");
}
