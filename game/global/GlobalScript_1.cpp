// The start-up test game's second global script: a script called through
// its link and a linked built-in.
#include "game/lang/Game.h"

GAME_GLOBAL_SCRIPT(1) {
  global[v::greeting] = string_upper(scr_greet("world"));
  line(2); show_debug_message("global script 1: " + global[v::greeting]);
}
