// steering(n): n steps of a point turning a little each step, moved along
// its heading with cos and sin; answers the distance from the start.
#include "game/lang/Game.h"

GAME_SCRIPT(steering) {
  Value x = 0, y = 0, heading = 0;
  line(2); for (Value i = 0; i < argument[0]; ++i) {
    line(3); heading += 0.001;
    line(4); x += cos(heading) * 2;
    line(5); y += sin(heading) * 2;
  }
  line(7); return point_distance(0, 0, x, y);
}
