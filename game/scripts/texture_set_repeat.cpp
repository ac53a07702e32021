// texture_set_repeat(enable): the older name of gpu_set_texrepeat.
#include "game/lang/Game.h"

GAME_SCRIPT(texture_set_repeat) {
  gpu_set_texrepeat(argument[0]);
  return 0;
}
