// ob_transition, Step: slides right, speeding up to 100 pixels a step, and
// gives the HUD back once out of the view; it keeps to the view throughout.
#include "game/lang/Game.h"

GAME_EVENT(ob_transition, Step, 0) {
  if (self[v::stage] == 0) {
    line(2); if (self[v::xx] < 1800) {
      self[v::xx] += self[v::xx_s];
    } else {
      line(4); self[v::stage] = 1;
      line(5); global[v::show_gameplay_interface] = 1;
    }
  }
  line(7); self[v::x] = __view_get(0, 0) + self[v::xx];
  line(8); self[v::y] = __view_get(1, 0) + self[v::yy];
  line(9); if (self[v::xx_s] < 100) self[v::xx_s] += 10;
}
