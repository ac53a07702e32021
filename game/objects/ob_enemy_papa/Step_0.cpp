// ob_enemy_papa, Step: counts the frames the enemy stays inside view 0, for
// the developer hit statistics.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_papa, Step, 0) {
  if (global[v::debug_collectstats] != 1) return;
  line(2); Value vx = __view_get(0, 0);
  line(3); Value vy = __view_get(1, 0);
  line(4); Value vw = __view_get(2, 0);
  line(5); Value vh = __view_get(3, 0);
  line(6); if (point_in_rectangle(self[v::x], self[v::y], vx, vy, vx + vw, vy + vh)) {
    self[v::onscreen_timer] += 1;
  } else {
    line(8); self[v::onscreen_timer] = 0;
  }
}
