// draw_circle_color_custom(x, y, r, centre colour, edge colour, outline):
// the runtime's blended circle, one pixel right and down on platforms
// other than this one.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_color_custom) {
  const Value shift = global[v::sys_os] == 0 ? 0 : 1;
  line(2); draw_circle_color(argument[0] + shift, argument[1] + shift, argument[2], argument[3], argument[4],
                             argument[5]);
  return 0;
}
