// draw_set_blend_mode_ext(source, destination): the older name of gpu_set_blendmode_ext.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_set_blend_mode_ext) {
  gpu_set_blendmode_ext(argument[0], argument[1]);
  return 0;
}
