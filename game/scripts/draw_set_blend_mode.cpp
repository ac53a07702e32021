// draw_set_blend_mode(mode): the older name of gpu_set_blendmode.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_set_blend_mode) {
  gpu_set_blendmode(argument[0]);
  return 0;
}
