// sc_cheats(kind): developer unlocks of the loaded save slot, in memory
// only: 0 opens every mission of the current mode (a completed one stays
// completed), 1 unlocks the whole armory. Other kinds do nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_cheats) {
  if (argument[0] == 0) {
    line(2); dev_logmessage("All missions unlocked");
    for (self[v::i] = 0; self[v::i] < global[v::mission_num]; self[v::i] += 1) {
      if (global[v::s_mission_complete][self[v::i]][global[v::current_mode_played]] < 1) {
        global[v::s_mission_complete][self[v::i]][global[v::current_mode_played]] = 1;
      }
    }
    line(6); global[v::navigation_unlocked] = 1;
  }
  line(7); if (argument[0] == 1) {
    line(8); dev_logmessage("Full armory unlocked");
    for (int n = 1; n <= 4; ++n) {
      global[v::s_weapon_avalable][n] = 1;
      global[v::s_secondary_avalable][n] = 1;
    }
    line(10); global[v::loadout_unlocked] = 1;
    for (self[v::i] = 0; self[v::i] < global[v::module_item_count]; self[v::i] += 1) {
      global[v::s_module_state][self[v::i]][0] = 1;
    }
  }
  return 0;
}
