// ease_out_expo(t, b, c, d): the exponential ease-out; it stops just short of
// b + c at t = d.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_out_expo) {
  return argument[2] * (1 - power(2, -10 * argument[0] / argument[3])) + argument[1];
}
