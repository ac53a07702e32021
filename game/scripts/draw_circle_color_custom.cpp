// Stand-in until the shared game library (second half) issue lands: a two-colour circle, a pixel off on other systems.
// draw_circle_color_custom(x, y, r, c1, c2, outline).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_color_custom) {
  const Value shift = global[v::sys_os] == 0 ? 0 : 1;
  draw_circle_color(argument[0] + shift, argument[1] + shift, argument[2], argument[3], argument[4], argument[5]);
  return 0;
}
