// draw_background(back, x, y): image 0 of the background's sprite at (x, y).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_background) {
  DrawSpriteDirect(argument[0], 0, argument[1], argument[2]);
  return 0;
}
