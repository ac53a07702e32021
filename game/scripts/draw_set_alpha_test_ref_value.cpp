// draw_set_alpha_test_ref_value(value): the older name of gpu_set_alphatestref.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_set_alpha_test_ref_value) {
  gpu_set_alphatestref(argument[0]);
  return 0;
}
