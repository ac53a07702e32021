// The flash stays on the view's centre and fades by 9 a step once the blast
// is out; it ends when it is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, Step, 0) {
  self[v::x] = __view_get(0, 0) + __view_get(2, 0) / 2;
  self[v::y] = __view_get(1, 0) + __view_get(3, 0) / 2;
  line(2); if (self[v::alpha_min] == 1) {
    if (self[v::brightness] <= 0) instance_destroy(); else self[v::brightness] -= 9;
  }
  line(3); self[v::brightness] = max(0, self[v::brightness]);
}
