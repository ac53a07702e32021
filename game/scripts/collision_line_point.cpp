// collision_line_point(x1, y1, x2, y2, obj, precise, notme): [instance, x, y]
// of where the line first meets obj, found by halving the line until the
// bracket is below a pixel; [noone, x2, y2] when it meets nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(collision_line_point) {
  const Value &x1 = argument[0], &y1 = argument[1], &x2 = argument[2], &y2 = argument[3];
  line(2); Value found = collision_line(x1, y1, x2, y2, argument[4], argument[5], argument[6]);
  line(3); Value hitX = x2, hitY = y2;
  line(4); if (found != -4) {
    line(5); Value low = 0, high = 1;
    // A line of length 0 has a step count of minus infinity: no steps.
    line(6); const double halvings = ceil(log2(point_distance(x1, y1, x2, y2))).Real() + 1;
    const int32_t steps = halvings > 0 && halvings < 64 ? int32_t(halvings) : 0;
    line(7); for (int32_t step = 0; step < steps; ++step) {
      line(8); Value middle = low + (high - low) * 0.5;
      line(9); Value fromX = x1 + (x2 - x1) * low, fromY = y1 + (y2 - y1) * low;
      line(10); Value toX = x1 + (x2 - x1) * middle, toY = y1 + (y2 - y1) * middle;
      line(11); Value hit = collision_line(fromX, fromY, toX, toY, argument[4], argument[5], argument[6]);
      line(12); if (hit != -4) {
        found = hit;
        hitX = toX;
        hitY = toY;
        high = middle;
      } else {
        low = middle;
      }
    }
  }
  line(22); return NewTSLArray(found, hitX, hitY);
}
