// draw_trail(length, width, colour, sprite, taper, alpha): the caller's
// ribbon through its recent positions, one tapering, fading triangle strip;
// in the reduced-effects mode half the points, recorded every other frame.
// Beyond 2000 pixels from the camera (or with no camera) the band is not
// drawn but the points are still recorded.
#include "game/lang/Game.h"
#include "game/scripts/RibbonTrail.h"

GAME_SCRIPT(draw_trail) {
  Value len = round(argument[0]);
  line(2); if (global[v::sys_effects] == 0) len = ceil(len / global[v::trail_interval_optimized]);
  line(3); const Value h = RecordTrailHead(self);
  line(10); texture_set_repeat(1);
  line(11); if (instance_exists(ob_camera) &&
                point_distance(self[v::x], self[v::y], ob_camera[v::x], ob_camera[v::y]) < 2000) {
    const Value colour = argument[2];
    line(12); draw_primitive_begin(pr_trianglestrip);
    line(14); WalkTrail(self, min(h - 1, len), argument[1], argument[4], argument[5],
                        [&](const Value& i, const Value& dx, const Value& dy, const Value& alpha) {
                          const Value x = self[v::ArrayTrail][i][0], y = self[v::ArrayTrail][i][1];
                          draw_vertex_color(x + dx, y + dy, colour, alpha);
                          draw_vertex_color(x - dx, y - dy, colour, alpha);
                        });
    line(24); draw_primitive_end();
  }
  line(26); if (global[v::trail_interval] == 0) ShiftTrail(self, min(h, len));
  return 0;
}
