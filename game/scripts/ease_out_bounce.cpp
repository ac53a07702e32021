// ease_out_bounce(t, b, c, d): the ease-out that bounces three times on b + c.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_out_bounce) {
  const Value& c = argument[2];
  line(2); Value u = argument[0] / argument[3];
  line(3); if (u < 0.363636363636364) return c * (7.5625 * u * u) + argument[1];
  line(4); if (u < 0.727272727272727) {
    u -= 0.545454545454545;
    return c * (7.5625 * u * u + 0.75) + argument[1];
  }
  line(8); if (u < 0.909090909090909) {
    u -= 0.818181818181818;
    return c * (7.5625 * u * u + 0.9375) + argument[1];
  }
  line(12); u -= 0.954545454545455;
  return c * (7.5625 * u * u + 0.984375) + argument[1];
}
