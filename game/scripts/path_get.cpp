// path_get(path, t): a path used as a curve: minus the path's y at the first
// sample (in hundredths of the path) whose x reaches t of the way across.
#include "game/lang/Game.h"

GAME_SCRIPT(path_get) {
  const Value& path = argument[0];
  line(2); const Value step = 0.01;
  line(3); Value start = path_get_x(path, 0), end = path_get_x(path, 1);
  line(4); Value target = start + (end - start) * argument[1];
  line(5); Value position = 0, x = start;
  line(6); while (position < 1 && x < target) {
    line(7); x = path_get_x(path, position);
    line(8); position += step;
  }
  line(10); return -path_get_y(path, position - step);
}
