// ob_bg_turbine, Step: the blades turn 2 degrees a step; a blade below 0
// starts again at 360 (the degrees it went below are lost).
#include "game/lang/Game.h"

GAME_EVENT(ob_bg_turbine, Step, 0) {
  for (Slot blade : {v::blade1, v::blade2, v::blade3}) self[blade] -= 2;
  line(4); for (Slot blade : {v::blade1, v::blade2, v::blade3}) {
    if (self[blade] < 0) self[blade] = 360;
  }
}
