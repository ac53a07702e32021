// ob_player, Shift pressed: a developer shortcut that completes the
// mission's objective, only in debug mode.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, KeyPress, 16) {
  if (global[v::sys_debug] == 1) global[v::objective_progress] = 99999;
}
