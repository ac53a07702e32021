// ob_hack_active, Create: a data packet; the creator sets from and target.
#include "game/lang/Game.h"

GAME_EVENT(ob_hack_active, Create, 0) {
  self[v::t] = 0;
  line(2); self[v::alpha] = 0;
  line(3); self[v::from] = -4;
  line(4); self[v::target] = -4;
  line(5); self[v::r_add] = 2;
}
