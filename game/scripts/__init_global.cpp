// __init_global: every layer drawn at one forced depth, and a black draw
// colour, from the first room on.
#include "game/lang/Game.h"

GAME_SCRIPT(__init_global) {
  layer_force_draw_depth(true, 0);
  line(2); draw_set_colour(0);
  return 0;
}
