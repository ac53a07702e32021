// Stand-in until the wave missions and environments issue (41b) lands: a
// background wind turbine's three blades, a third of a turn apart from a
// random start, so the city shore can draw them.
#include "game/lang/Game.h"

GAME_EVENT(ob_bg_turbine, Create, 0) {
  const Value start = random(20);
  self[v::blade1] = start;
  self[v::blade2] = start + 120;
  self[v::blade3] = start + 240;
}
