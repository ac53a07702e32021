// sc_unlock(kind, index): a mission's reward: a locked weapon ("super"),
// secondary ("weapon") or module becomes unlocked and new, and the unlock
// popup is raised. An item already unlocked keeps its state.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_unlock) {
  const Value kind = argument[0];
  const int32_t index = real(argument[1]).Int();
  line(3); if (kind == "super" && global[v::s_weapon_avalable][index] == 0) {
    global[v::s_weapon_avalable][index] = 1;
    global[v::show_unlock] = 1;
  }
  line(7); if (kind == "weapon" && global[v::s_secondary_avalable][index] == 0) {
    global[v::s_secondary_avalable][index] = 1;
    global[v::show_unlock] = 1;
  }
  line(11); if (kind == "module" && global[v::s_module_state][index][0] == 0) {
    global[v::s_module_state][index][0] = 1;
    global[v::show_unlock] = 1;
  }
  return 0;
}
