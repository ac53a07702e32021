// ob_transition, Create: a panel over the view that holds 10 steps, then
// slides out to the right; the HUD is off meanwhile.
#include "game/lang/Game.h"

GAME_EVENT(ob_transition, Create, 0) {
  self[v::stage] = -1;
  line(2); self[v::alarm][0] = 10;
  line(3); self[v::xx] = 0;
  line(4); self[v::yy] = 0;
  line(5); self[v::x] = __view_get(0, 0) + self[v::xx];
  line(6); self[v::y] = __view_get(1, 0) + self[v::yy];
  line(7); global[v::show_gameplay_interface] = 0;
  line(8); self[v::xx_s] = 0;
}
