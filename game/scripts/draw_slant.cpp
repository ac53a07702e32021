// Stand-in until the Shared game library, second half issue lands:
// draw_slant(x1, y1, x2, y2, w, dir, colour, alpha1, alpha2) draws a slanted
// bar; until then nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_slant) {
  return 0;
}
