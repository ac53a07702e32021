// ob_flash, Draw: adds its grey over the whole of view 0. The channels are
// packed unclamped, as the colour arithmetic of the game has it.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, Draw, 0) {
  if (!(self[v::brightness] > 0)) return;
  const Value grey = self[v::brightness];
  line(2); draw_set_alpha(1);
  line(3); draw_set_blend_mode(1);
  line(4); draw_set_colour(make_colour_rgb(grey, grey, grey));
  line(5); {
    const Value left = __view_get(0, 0), top = __view_get(1, 0);
    draw_rectangle(left, top, left + __view_get(2, 0), top + __view_get(3, 0), false);
  }
  line(6); draw_set_blend_mode(0);
}
