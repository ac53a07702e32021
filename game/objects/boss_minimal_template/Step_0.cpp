// boss_minimal_template, Step: the reference form of a boss's frame.
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(boss_minimal_template, Step, 0) {
  if (self[v::hit] == 1) {
    self[v::hit_timer] -= 1;
  } else {
    self[v::hit_timer] = 4;
  }
  line(3); if (self[v::hit_timer] < 0) self[v::hit] = 0;
  line(4); boss::EaseBar(self);
  line(10); self[v::hit] = 0;
  line(11); with (ob_submarine) {
    if (self[v::hit] == 1) other[v::hit] = 1;
  }
  line(14); global[v::boss_hit] = self[v::hit];
}
