// draw_superellipse(x, y, a, b, rotation, n, segments): a filled
// superellipse as a triangle fan. The rim loop runs while t (radians) is
// below the segment count, so the rim is traced about segments / 2pi times
// over; the passes coincide and close the fan.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_superellipse) {
  const Value x = argument[0], y = argument[1], a = argument[2], b = argument[3];
  const Value rotation = argument[4], segments = argument[6];
  line(2); const Value e = 2 / argument[5];
  line(3); const Value step = 6.28318530717959 / segments;
  line(4); draw_primitive_begin(pr_trianglefan);
  line(5); draw_vertex(x, y);
  line(6); for (Value t = 0; t < segments; t += step) {
    const Value c = cos(t);
    const Value px = power(abs(c), e) * a * sign(c);
    line(9); const Value s = sin(t);
    const Value py = power(abs(s), e) * b * sign(s);
    line(11); const Value d = point_distance(0, 0, px, py);
    const Value theta = point_direction(0, 0, px, py) + rotation;
    line(13); draw_vertex(x + lengthdir_x(d, theta), y + lengthdir_y(d, theta));
  }
  line(16); draw_primitive_end();
  return 0;
}
