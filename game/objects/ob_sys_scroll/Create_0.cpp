// ob_sys_scroll, Create: the world scroll controller's starting speeds. The
// objects that scroll with the world (the jet, the display, speed lines,
// clouds, backdrops) read `scroll_speed` and `scroll_offset`.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Create, 0) {
  line(1); self[v::scroll_speed_default] = -5;
  line(2); self[v::scroll_speed_player_angle] = 0;
  line(3); self[v::scroll_speed] = self[v::scroll_speed_default];
  line(4); self[v::part_speed_mod] = 0.05;
  line(5); self[v::scroll_offset] = 0;
  line(6); self[v::scroll_multiplier] = 1;
}
