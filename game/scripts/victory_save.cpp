// Stand-in until the System controller and language tables issue lands:
// writes the campaign state into the selected save slot.
#include "game/lang/Game.h"

GAME_SCRIPT(victory_save) {
  ini_open_custom(global[v::saveslot_selected]);
  line(2); sc_ini_save();
  line(3); ini_close();
  return 0;
}
