// ob_sys_scroll, Step: the world's running offset for parallax layers. (The
// speed's easing towards the jet and the particle drift are still to come:
// the world scrolls at its base speed.)
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Step, 0) { line(3); self[v::scroll_offset] += self[v::scroll_speed] * 2; }
