// Stand-in until the wave missions and environments issue (41b) lands: the
// blades turn 2 degrees a step.
#include "game/lang/Game.h"

GAME_EVENT(ob_bg_turbine, Step, 0) {
  for (Slot blade : {v::blade1, v::blade2, v::blade3}) self[blade] -= 2;
}
