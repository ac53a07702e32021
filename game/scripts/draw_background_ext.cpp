// draw_background_ext(back, x, y, xscale, yscale, rot, colour, alpha): image
// 0 of the background's sprite, scaled, rotated, blended and faded.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_background_ext) {
  DrawSpriteExtDirect(argument[0], 0, argument[1], argument[2], argument[3], argument[4], argument[5], argument[6],
                      argument[7]);
  return 0;
}
