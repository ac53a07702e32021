// ob_sun, Draw GUI: the sun slides with the overworld camera's heading; its
// disc, halo, flare ghosts and streaks fade with the distance to the view
// centre and vanish beyond 800 pixels.
#include "game/lang/Game.h"

namespace {
struct Flare {
  double frame, kx, ky;
};
constexpr Flare kGhosts[] = {{0, 0.0001, 0.00007}, {1, 0.0002, 0.00014}, {2, 0.0004, 0.00028}, {3, 0.0008, 0.00056}};
constexpr Flare kStreaks[] = {{0, 0.0001, 0.005}, {0, 0.001, 0.003}, {0, 0.0016, 0.00112}};
constexpr double kAqua = 16776960;
constexpr double kWhite = 16777215;
}  // namespace

GAME_EVENT(ob_sun, Draw, 64) {
  // No overworld camera, or one that has not turned yet: heading 0.
  const Value heading = ob_ow_camera[v::rotation_lrp];
  self[v::x] = (is_real(heading) ? heading : Value(0)) * 3;
  line(2); const Value cx = __view_get(0, 0) + __view_get(2, 0) / 2;
  const Value cy = __view_get(1, 0) + __view_get(3, 0) / 2;
  const Value d = distance_to_point(cx, cy);
  line(5); self[v::rot_angle] = point_direction(self[v::x], self[v::y], cx, cy);
  line(6); if (d > 800) {
    self[v::distalpha] = 0;
    return;
  }
  line(10); self[v::distalpha] = 300 / (d + 0.001);
  draw_set_alpha(self[v::distalpha]);
  line(12); draw_sprite_ext(547, 0, self[v::x], self[v::y], 1, 1, 0, kWhite, self[v::distalpha]);
  line(13); draw_set_blend_mode(1);
  line(14); const Value halo = d < 100 ? 0 : (d < 250 ? 1 : 2);
  draw_sprite_ext(546, halo, self[v::x], self[v::y], 1, 1, self[v::rot_angle], kWhite, self[v::distalpha]);
  // Offsets grow with the sun's own coordinate times its offset from the centre.
  const Value ox = self[v::x] * (self[v::x] - cx), oy = self[v::y] * (self[v::y] - cy);
  line(16); for (const Flare& ghost : kGhosts) {
    for (int s : {1, -1}) {
      draw_sprite_ext(545, ghost.frame, self[v::x] + s * ghost.kx * ox, self[v::y] + s * ghost.ky * oy, 1, 1,
                      self[v::rot_angle], kWhite, self[v::distalpha]);
    }
  }
  line(22); draw_set_colour(kAqua);
  line(23); for (const Flare& streak : kStreaks) {
    draw_line(self[v::x] + streak.kx * ox, self[v::y] + streak.ky * oy, self[v::x] - streak.kx * ox,
              self[v::y] - streak.ky * oy);
  }
  line(26); draw_set_blend_mode(0);
}
