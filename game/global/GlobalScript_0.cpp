// The start-up test game's first global script: a global and a built-in
// variable, reported.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(0) {
  global[v::total_score] = 10;
  line(2); show_debug_message("global script 0: total_score " + string(global[v::total_score]) + ", game " + string(self[v::game_id]));
}
