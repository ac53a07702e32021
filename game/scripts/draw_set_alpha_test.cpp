// draw_set_alpha_test(enable): the older name of gpu_set_alphatestenable.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_set_alpha_test) {
  gpu_set_alphatestenable(argument[0]);
  return 0;
}
