// draw_trail_backup(length, width, colour, sprite, taper, alpha): the
// textured ribbon: the sprite's first frame runs along the trail by the
// distance travelled, repeating every width's length. Always drawn, always
// shifted.
#include "game/lang/Game.h"
#include "game/scripts/RibbonTrail.h"

GAME_SCRIPT(draw_trail_backup) {
  const Value len = argument[0], width = argument[1], colour = argument[2];
  line(2); const Value h = RecordTrailHead(self);
  line(9); texture_set_repeat(1);
  line(10); const Value texture = argument[3] < 0 ? Value(-1) : sprite_get_texture(argument[3], 0);
  line(11); draw_primitive_begin_texture(pr_trianglestrip, texture);
  line(13); WalkTrail(self, min(h - 1, len), width, argument[4], argument[5],
                      [&](const Value& i, const Value& dx, const Value& dy, const Value& alpha) {
                        const Value x = self[v::ArrayTrail][i][0], y = self[v::ArrayTrail][i][1];
                        const Value u = self[v::ArrayTrail][i][2] / width;
                        draw_vertex_texture_color(x + dx, y + dy, u, 0, colour, alpha);
                        draw_vertex_texture_color(x - dx, y - dy, u, 1, colour, alpha);
                      });
  line(23); draw_primitive_end();
  line(24); ShiftTrail(self, min(h, len));
  return 0;
}
