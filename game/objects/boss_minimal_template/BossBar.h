// The boss bar every boss drives: the globals the HUD draws from, set up at
// the boss's creation and eased each frame towards the boss's hp. Boss
// controllers call these with their own full hp, name and tag.
#pragma once

#include "game/lang/Game.h"

namespace game::boss {

inline void StartBar(Instance& self, const Operand& name, const Operand& tag, const Operand& fullHp) {
  self[v::name] = name;
  line(2); global[v::boss_id] = self[v::id];
  line(3); self[v::boss_tag] = tag;
  line(4); global[v::boss_hp_max] = fullHp;
  line(5); global[v::boss_hp_prev] = global[v::boss_hp_max];
  global[v::boss_hp] = global[v::boss_hp_max];
  self[v::hp] = global[v::boss_hp_max];
  line(8); self[v::hp_prev_timer] = 0;
  self[v::dead] = 0;
  self[v::deadTimer] = 120;
  self[v::activated] = 0;
  self[v::stage] = 1;
  self[v::destroyed] = 0;
  self[v::hidden] = 0;
  self[v::hit] = 0;
  self[v::hit_timer] = 5;
  line(17); global[v::boss_hit] = self[v::hit];
  line(18); self[v::aoff] = instance_create(self[v::x], self[v::y], ob_arrow_boss);
  Of(self[v::aoff])[v::boss_parent_id] = self[v::id];
  Of(self[v::aoff])[v::papa] = self[v::id];
  Of(self[v::aoff])[v::xoff] = -60;
  Of(self[v::aoff])[v::yoff] = -100;
}

// The bar halves its gap to hp each frame and never rises; the trailing
// marker holds while hp_prev_timer runs, then closes a tenth per frame.
inline void EaseBar(Instance& self) {
  if (global[v::boss_hp] > self[v::hp]) global[v::boss_hp] -= (global[v::boss_hp] - self[v::hp]) / 2;
  line(2); if (self[v::hp_prev_timer] == 0 && global[v::boss_hp_prev] > global[v::boss_hp]) {
    global[v::boss_hp_prev] -= (global[v::boss_hp_prev] - self[v::hp]) / 10;
  }
  line(5); if (self[v::hp_prev_timer] > 0) self[v::hp_prev_timer] -= 1;
  line(6); if (global[v::boss_hp] <= 0) global[v::boss_hp] = 0;
  if (global[v::boss_hp_prev] <= 0) global[v::boss_hp_prev] = 0;
}

}  // namespace game::boss
