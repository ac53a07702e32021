// ob_sys_scroll, Draw: the developer's readout above the jet, the heading's
// push and under it the world speed. The object is placed invisible, so the
// readout shows only where a developer makes it visible.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Draw, 0) {
  line(1); if (!instance_exists(ob_player)) return;
  line(2); draw_text_highres(ob_player[v::x], ob_player[v::y] - 30, self[v::scroll_speed_player_angle]);
  line(3); draw_text_highres(ob_player[v::x], ob_player[v::y] - 60, self[v::scroll_speed]);
}
