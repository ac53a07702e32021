// A first bolt moves the accuracy bonus by its hit or miss and may set off
// the arcade's bonus blast where it ended.
#include "game/lang/Game.h"

GAME_EVENT(ob_lightning, Destroy, 0) {
  if (!self[v::primary] || (self[v::first_hit] == 0 && self[v::spread_num] >= 0)) return;
  line(2); global[v::score_bulletbonus] += self[v::shot_hit] == 1 ? Value(0.02) : Value(-0.02);
  global[v::score_bulletbonus] = clamp(global[v::score_bulletbonus], 1, 2);
  line(3); explode_upgrade(self[v::lightning_targ_x], self[v::lightning_targ_y]);
}
