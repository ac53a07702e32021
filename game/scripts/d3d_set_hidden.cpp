// d3d_set_hidden(enable): the depth test.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_hidden) {
  gpu_set_ztestenable(argument[0]);
  return 0;
}
