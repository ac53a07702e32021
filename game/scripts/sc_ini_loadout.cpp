// sc_ini_loadout(): the hub's module tables from the open "system.ini":
// which of the twelve modules are available and which are new, and the
// payload limit.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_ini_loadout) {
  global[v::player_payload_max] = 5000;
  line(2); for (int k = 0; k < 12; ++k) {
    global[v::module_ind][k] = ini_read_real("modules", "module_ind" + string(k), -1);
  }
  line(3); for (int k = 0; k < 12; ++k) {
    global[v::module_ind_new][k] = ini_read_real("modules", "module_ind" + string(k) + "_new", 1);
  }
  return 0;
}
