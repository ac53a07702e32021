// ini_open_custom(name): the one way the game opens an ini file; counts the
// opens and marks in the debug output when the selected save slot is opened.
#include "game/lang/Game.h"

GAME_SCRIPT(ini_open_custom) {
  global[v::debug_ini_opens] += 1;
  line(2); ini_open(argument[0]);
  line(3); if (Value(argument[0]) == global[v::saveslot_selected]) show_debug_message("ACCESSING SAVESLOT");
  return 0;
}
