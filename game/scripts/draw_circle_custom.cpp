// Stand-in until the shared game library (second half) issue lands:
// draw_circle_custom(x, y, r, outline) draws the plain circle.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_custom) {
  draw_circle(argument[0], argument[1], argument[2], argument[3]);
  return 0;
}
