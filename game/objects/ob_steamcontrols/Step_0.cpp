// ob_steamcontrols, Step: grants the achievements that hang on the modules
// fitted at a won mission and on the room's counters. A granted counter is
// latched at -9999 so the room cannot grant it again.
#include "game/lang/Game.h"

namespace game {
namespace {

bool ModuleEquipped(int module, const Value& mode) { return global[v::s_module_state][module][mode] == 3; }

void GrantOnCount(Slot counter, double needed, const char* key) {
  if (global[counter] >= needed) {
    global[counter] = -9999;
    sc_give_achievement(key);
  }
}

}  // namespace
}  // namespace game

GAME_EVENT(ob_steamcontrols, Step, 0) {
  line(1); if (instance_exists(ob_victoryscreen) && global[v::won] && !self[v::checked_vic_achieves]) {
    line(2); const Value mode = real(global[v::current_mode_played]).Int();
    line(3); if (!ModuleEquipped(0, mode) && !ModuleEquipped(1, mode) && !ModuleEquipped(2, mode)) {
      sc_give_achievement("ach_trainingwheels");
    }
    line(6); if (ModuleEquipped(5, mode) && ModuleEquipped(7, mode)) sc_give_achievement("ach_autoroll_dash");
    line(9); self[v::checked_vic_achieves] = 1;
  }
  line(11); GrantOnCount(v::hacked_rocket_num, 20, "ach_rocketshacked");
  line(15); GrantOnCount(v::unguided_hits, 5, "ach_unguidedhits");
}
