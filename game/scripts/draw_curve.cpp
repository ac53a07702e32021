// draw_curve(x1, y1, x2, y2, direction, precision): a line from the start,
// leaving it along the direction and turning evenly to arrive at the end
// point; precision segments. The caller's i runs along it from 0 to 1.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_curve) {
  const Value x1 = argument[0], y1 = argument[1], x2 = argument[2], y2 = argument[3];
  const Value dir = argument[4], precision = argument[5];
  line(2); const Value dist = point_distance(x1, y1, x2, y2);
  line(3); const Value turn = angle_difference(point_direction(x1, y1, x2, y2), dir);
  line(4); const Value step = 1 / precision;
  line(5); draw_primitive_begin(pr_linestrip);
  line(6); for (self[v::i] = 0; self[v::i] < 1 + step; self[v::i] += step) {
    const Value i = self[v::i];
    line(7); draw_vertex(x1 + lengthdir_x(i * dist, i * turn + dir), y1 + lengthdir_y(i * dist, i * turn + dir));
  }
  line(9); draw_primitive_end();
  return 0;
}
