// sc_check_newloadout: 1 when any weapon, secondary or counted module is
// unlocked and not yet seen in the loadout, else 0.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_check_newloadout) {
  Value found = 0;
  line(2); for (int32_t i = array_length_1d(global[v::s_weapon_avalable]).Int() - 1; i >= 0; --i) {
    if (global[v::s_weapon_avalable][i] == 1) found = 1;
  }
  line(5); for (int32_t i = array_length_1d(global[v::s_secondary_avalable]).Int() - 1; i >= 0; --i) {
    if (global[v::s_secondary_avalable][i] == 1) found = 1;
  }
  line(8); for (int32_t i = 0; i < global[v::actual_module_count]; ++i) {
    if (global[v::s_module_state][i][0] == 1) found = 1;
  }
  return found;
}
