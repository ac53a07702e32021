// smoothstep(edge0, edge1, x): 0 below edge0, 1 from edge1, the smooth
// cubic between.
#include "game/lang/Game.h"

GAME_SCRIPT(smoothstep) {
  if (argument[2] < argument[0]) return 0;
  line(2); if (argument[2] >= argument[1]) return 1;
  line(3); if (argument[0] == argument[1]) return -1;
  line(4); Value t = (argument[2] - argument[0]) / (argument[1] - argument[0]);
  line(5); return t * t * (3 - 2 * t);
}
