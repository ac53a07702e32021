// ob_introlight, Create: the corner light of the twin jets' intro.
#include "game/lang/Game.h"

GAME_EVENT(ob_introlight, Create, 0) {
  self[v::alpha] = 0;
  line(2); self[v::timer] = 0;
  line(3); self[v::flare_size] = 0;
}
