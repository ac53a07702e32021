// gauss(mean, deviation): a normally distributed random number (polar
// method; the second number drawn is dropped).
#include "game/lang/Game.h"

GAME_SCRIPT(gauss) {
  Value x1, x2, w;
  line(2); do {
    line(3); x1 = random(2) - 1;
    line(4); x2 = random(2) - 1;
    line(5); w = x1 * x1 + x2 * x2;
  } while (!(w > 0 && w < 1));
  line(7); w = sqrt(-2 * ln(w) / w);
  line(8); return argument[0] + argument[1] * x1 * w;
}
