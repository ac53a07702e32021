// ob_marker_rocket, Create: white at first, blinking from the next frame;
// its projectile sets `papa` right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_marker_rocket, Create, 0) {
  self[v::color] = -1;
  self[v::i] = 0;
  self[v::papa] = 0;
  self[v::pad] = 0;
  self[v::inner] = 60;
  line(2); self[v::alarm][1] = 1;
  self[v::image_speed] = 0;
}
