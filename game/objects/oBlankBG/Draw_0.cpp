// oBlankBG, Draw: dims what lies beneath it in step with the slow motion:
// view 0 covered in black at the slow-motion tint's strength.
#include "game/lang/Game.h"

GAME_EVENT(oBlankBG, Draw, 0) {
  if (!instance_exists(ob_player)) return;
  line(2); const Value strength = ob_screencontrol[v::slowmo_alpha];
  if (!(strength > 0)) return;
  line(3); draw_set_alpha(strength);
  draw_set_colour(0);
  line(4); const Value x = __view_get(0, 0), y = __view_get(1, 0);
  draw_rectangle(x - 1, y - 1, x + __view_get(2, 0) + 1, y + __view_get(3, 0) + 1, false);
  line(5); draw_set_alpha(1);
}
