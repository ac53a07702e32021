// Stand-in until the Shared game library (second half) issue lands: draw_sprite_pos_fixed(sprite, frame, x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha) draws a sprite as a quad; here it draws nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_sprite_pos_fixed) {
  return 0;
}
