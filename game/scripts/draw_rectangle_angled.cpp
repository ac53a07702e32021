// draw_rectangle_angled(x1, y1, x2, y2, colour, alpha): a filled rectangle
// whose sides slope at 45 degrees, its y1 edge standing the height further
// right than its y2 edge. Nothing for a zero width.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_rectangle_angled) {
  const Value x1 = argument[0], y1 = argument[1], x2 = argument[2], y2 = argument[3];
  const Value colour = argument[4], alpha = argument[5];
  line(2); const Value h = abs(y1 - y2);
  line(3); if (abs(x1 - x2) > 0.00001) {
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_colour(x1 - h, y2, colour, alpha);
    draw_vertex_colour(x2, y2, colour, alpha);
    draw_vertex_colour(x1, y1, colour, alpha);
    draw_vertex_colour(x2 + h, y1, colour, alpha);
    draw_primitive_end();
  }
  return 0;
}
