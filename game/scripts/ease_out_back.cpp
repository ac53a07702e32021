// ease_out_back(t, b, c, d): the ease-out that overshoots b + c by about a
// tenth of c before settling.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_out_back) {
  Value s = 1.70158;
  line(2); Value u = argument[0] / argument[3] - 1;
  line(3); return argument[2] * (u * u * ((s + 1) * u + s) + 1) + argument[1];
}
