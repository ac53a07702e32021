// Stand-in until the shared game library's second half lands (ribbon trails: draw_trail(points, width, colour, sprite, taper, alpha) draws the trail behind an instance and records its newest point in ArrayTrail; here it draws nothing).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_trail) {
  return 0;
}
