// ob_fire_boss, Create: a flame the creator sticks to a part (papa, offset).
#include "game/lang/Game.h"

GAME_EVENT(ob_fire_boss, Create, 0) {
  self[v::xmod] = 0;
  line(2); self[v::ymod] = 0;
  line(3); self[v::papa] = -4;
  line(4); self[v::timer] = 0;
  line(5); self[v::freqMin] = 1;
  line(6); self[v::freqMax] = 1;
}
