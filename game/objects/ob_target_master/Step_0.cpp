// ob_target_master, Step: a combo ends when no hit has come in time; it is
// recorded as the last and, when it beats it, the best.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_master, Step, 0) {
  if (self[v::combo_timer] > 0) self[v::combo_timer] -= 1;
  line(2); if (self[v::combo_timer] == 0 && self[v::combo_damage] > 0) {
    if (self[v::combo_damage] > self[v::max_combo]) self[v::max_combo] = self[v::combo_damage];
    self[v::last_combo_damage] = self[v::combo_damage];
    self[v::combo_damage] = 0;
  }
}
