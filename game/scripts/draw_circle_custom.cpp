// Stand-in until the shared game library (second half) issue lands: a circle, a pixel off on other systems.
// draw_circle_custom(x, y, r, outline).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_custom) {
  const Value shift = global[v::sys_os] == 0 ? 0 : 1;
  draw_circle(argument[0] + shift, argument[1] + shift, argument[2], argument[3]);
  return 0;
}
