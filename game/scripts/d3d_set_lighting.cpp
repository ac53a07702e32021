// d3d_set_lighting(enable): lighting of later drawing.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_lighting) {
  draw_set_lighting(argument[0]);
  return 0;
}
