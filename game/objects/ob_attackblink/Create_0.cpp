// ob_attackblink, Create: a star flash that announces an attack; the creator
// sets papa (and may change the colours and the start size) right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_attackblink, Create, 0) {
  self[v::ver_mod1] = 0.4;
  line(2); self[v::hor_mod1] = 0.4;
  line(3); self[v::ver_mod2] = 0.4;
  line(4); self[v::hor_mod2] = 0.4;
  line(5); self[v::len] = 0;
  line(6); self[v::papa] = 0;
  line(7); self[v::rot] = 0;
  line(8); self[v::primarycolor] = 255;
  line(9); self[v::secondarycolor] = 4235519;
}
