// ease_out_elastic(t, b, c, d): the ease-out that swings about b + c with a
// shrinking amplitude.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_out_elastic) {
  const Value& t = argument[0];
  const Value& b = argument[1];
  const Value& c = argument[2];
  const Value& d = argument[3];
  line(2); Value s = 1.70158, p = 0, a = c;
  line(3); if (t == 0) return b;
  line(4); if (a == 0) return b;
  line(5); Value u = t / d;
  line(6); if (u == 1) return b + c;
  line(7); if (p == 0) p = d * 0.3;
  line(8); if (a < abs(c)) {
    a = c;
    s = p * 0.25;
  } else {
    s = p / 6.28318530717959 * arcsin(c / a);
  }
  line(14); return a * power(2, -10 * u) * sin((u * d - s) * 6.28318530717959 / p) + c + b;
}
