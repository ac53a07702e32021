// ob_lensflare, Create: plays its own sprite once, by hand, 5 steps a frame.
#include "game/lang/Game.h"

GAME_EVENT(ob_lensflare, Create, 0) {
  self[v::imgSpd] = 0.2;
  line(2); self[v::img] = 0;
  line(3); self[v::image_speed] = 0;
  line(4); self[v::image_alpha] = 1;
}
