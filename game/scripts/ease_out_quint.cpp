// ease_out_quint(t, b, c, d): the quintic ease-out from b by c over d.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_out_quint) {
  return argument[2] * (power(argument[0] / argument[3] - 1, 5) + 1) + argument[1];
}
