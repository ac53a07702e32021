// d3d_set_fog(enable, colour, start, end): fog of later drawing.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_fog) {
  gpu_set_fog(argument[0], argument[1], argument[2], argument[3]);
  return 0;
}
