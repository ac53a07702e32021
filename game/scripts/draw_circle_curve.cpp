// draw_circle_curve(x, y, r, precision, start, span, width, ring): a band of
// the given width along an arc of a circle (ring true), or a filled sector
// out to r + width / 2 (ring false). At least 3 segments; a negative span
// runs clockwise on screen. The caller's i counts the segments.
#include "game/lang/Game.h"

namespace game {
namespace {

void VertexAt(const Value& x, const Value& y, const Value& radius, const Value& angle) {
  draw_vertex(x + lengthdir_x(radius, angle), y + lengthdir_y(radius, angle));
}

}  // namespace
}  // namespace game

GAME_SCRIPT(draw_circle_curve) {
  const Value x = argument[0], y = argument[1], r = argument[2];
  const Value start = argument[4], span = argument[5];
  line(2); const Value n = max(3, argument[3]);
  const Value step = span / n;
  const Value half = argument[6] / 2;
  const Value outer = r + half, inner = r - half;
  const Value end = start + span;
  line(8); if (Value(argument[7])) {
    draw_primitive_begin(pr_trianglestrip);
    VertexAt(x, y, inner, start);
    line(11); for (self[v::i] = 1; self[v::i] <= n; self[v::i] += 1) {
      const Value a = start + step * self[v::i];
      VertexAt(x, y, outer, a - step);
      VertexAt(x, y, inner, a);
    }
    line(16); VertexAt(x, y, outer, end);
    VertexAt(x, y, inner, end);
  } else {
    line(19); draw_primitive_begin(pr_trianglefan);
    draw_vertex(x, y);
    line(21); for (self[v::i] = 1; self[v::i] <= n; self[v::i] += 1) {
      VertexAt(x, y, outer, start + step * self[v::i] - step);
    }
    line(25); VertexAt(x, y, outer, end);
  }
  line(27); draw_primitive_end();
  return 0;
}
