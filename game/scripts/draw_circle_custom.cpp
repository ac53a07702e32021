// Stand-in until the shared game library's second half lands (arcs and circles: draw_circle_custom(x, y, r, outline) draws a smooth circle; here it draws nothing).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_custom) {
  return 0;
}
