// ob_target_master, Create: no combo yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_master, Create, 0) {
  self[v::combo_damage] = 0;
  self[v::combo_timer] = 0;
  self[v::last_combo_damage] = 0;
  self[v::max_combo] = 0;
}
