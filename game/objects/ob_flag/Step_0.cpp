// ob_flag, Step: a parallax layer at 0.6 of the camera's motion, following
// the mission camera once the jet has started and the intro's before.
#include "game/lang/Game.h"

GAME_EVENT(ob_flag, Step, 0) {
  self[v::vi] = ob_player[v::started] == 1 ? 0 : 1;
  line(2); const Value c = __view_get(0, self[v::vi]);
  self[v::x] = self[v::xstart] + c - c * 0.4;
}
