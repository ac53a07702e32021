// draw_circle_custom(x, y, r, outline): the runtime's circle, one pixel
// right and down on platforms other than this one.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_custom) {
  const Value shift = global[v::sys_os] == 0 ? 0 : 1;
  line(2); draw_circle(argument[0] + shift, argument[1] + shift, argument[2], argument[3]);
  return 0;
}
