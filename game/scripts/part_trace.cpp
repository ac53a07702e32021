// part_trace(x1, y1, x2, y2, system, type, per point, spacing): bursts of
// particles at equal gaps along the line, the last on the end point and none
// on the start; answers the particles asked for, or -1 for a spacing below 1.
#include "game/lang/Game.h"

GAME_SCRIPT(part_trace) {
  const Value spacing = argument[7];
  line(2); if (spacing < 1) return -1;
  // A spacing just under 1 passes the epsilon test above yet truncates to 0,
  // which would divide by zero: it is refused the same way.
  if (int64_t(spacing.Real()) == 0) return -1;
  line(3); const Value length = point_distance(argument[0], argument[1], argument[2], argument[3]);
  line(4); const Value direction = point_direction(argument[0], argument[1], argument[2], argument[3]);
  line(5); const Value points = div(length, spacing) + 1;
  line(6); for (Value i = 1; i <= points; ++i) {
    const Value offset = length * i / points;
    line(8); part_particles_create(argument[4], argument[0] + lengthdir_x(offset, direction),
                                   argument[1] + lengthdir_y(offset, direction), argument[5], argument[6]);
  }
  line(10); return points * argument[6];
}
