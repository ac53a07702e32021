// draw_sprite_pos_fixed(sprite, frame, x1, y1, x2, y2, x3, y3, x4, y4,
// colour, alpha): a sprite frame on a convex quad (top-left, top-right,
// bottom-right, bottom-left) textured as a plane in perspective. Each
// corner's texture coordinate is weighted by q from where the diagonals
// cross; shader 7 divides the interpolated products by q. A quad whose
// diagonals do not cross strictly inside both draws nothing.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kPerspectiveShader = 7;

void Corner(const Value& buffer, const Value& x, const Value& y, const Value& u, const Value& v, const Value& q,
            const Value& colour, const Value& alpha) {
  vertex_colour(buffer, colour, alpha);
  vertex_position(buffer, x, y);
  vertex_normal(buffer, u * q, v * q, q);
}

}  // namespace
}  // namespace game

GAME_SCRIPT(draw_sprite_pos_fixed) {
  const Value x1 = argument[2], y1 = argument[3], x2 = argument[4], y2 = argument[5];
  const Value x3 = argument[6], y3 = argument[7], x4 = argument[8], y4 = argument[9];
  const Value colour = argument[10], alpha = argument[11];
  line(2); const Value texture = sprite_get_texture(argument[0], argument[1]);
  line(3); Value uvs = sprite_get_uvs(argument[0], argument[1]);
  const Value left = uvs[0], top = uvs[1], right = uvs[2], bottom = uvs[3];
  line(5); const Value ax = x2 - x4, ay = y2 - y4;
  const Value bx = x1 - x3, by = y1 - y3;
  const Value cx = x4 - x3, cy = y4 - y3;
  line(8); const Value cross = ax * by - ay * bx;
  if (cross == 0) return 0;
  line(10); const Value s = (ax * cy - ay * cx) / cross;
  if (!(s > 0 && s < 1)) return 0;
  line(12); const Value t = (bx * cy - by * cx) / cross;
  if (!(t > 0 && t < 1)) return 0;
  line(14); const Value buffer = vertex_create_buffer();
  line(15); vertex_begin(buffer, global[v::format_perspective]);
  line(16); Corner(buffer, x1, y1, left, top, 1 / s, colour, alpha);
  Corner(buffer, x2, y2, right, top, 1 / t, colour, alpha);
  Corner(buffer, x4, y4, left, bottom, 1 / (1 - t), colour, alpha);
  Corner(buffer, x3, y3, right, bottom, 1 / (1 - s), colour, alpha);
  line(20); vertex_end(buffer);
  line(21); shader_set(kPerspectiveShader);
  line(22); vertex_submit(buffer, pr_trianglestrip, texture);
  line(23); shader_reset();
  line(24); vertex_delete_buffer(buffer);
  return 0;
}
