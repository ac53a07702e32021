// texture_set_interpolation(enable): the older name of gpu_set_texfilter.
#include "game/lang/Game.h"

GAME_SCRIPT(texture_set_interpolation) {
  gpu_set_texfilter(argument[0]);
  return 0;
}
