// ob_outline_explosion, Create: a shockwave ring; the creator may set t, col,
// is_outline, rad_mult and outline_fric_mult right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_outline_explosion, Create, 0) {
  self[v::first_step] = 1;
  line(2); self[v::radius] = 0;
  line(3); self[v::outline] = 1;
  line(4); self[v::t] = 0;
  line(5); self[v::col] = 16777215;
  line(6); self[v::is_outline] = 1;
  line(7); self[v::rad_mult] = 1;
  line(8); self[v::outline_fric_mult] = 1;
}
