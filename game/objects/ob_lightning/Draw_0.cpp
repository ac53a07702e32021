// A curved bolt from its start to its end point as textured strips: a
// violet glow under a primary, and the main strand (white and added during
// the flash, black otherwise) shaken by layered sine noise. A travelling
// pulse swells the width and a fading trail follows it.
#include "game/lang/Game.h"

namespace {

using namespace game;

struct Point {
  Value p, x, y, width, dir, taper, rand;
};

Point PointAt(Instance& self, const Value& i, const Value& dist, const Value& distAng) {
  Point point;
  point.p = i / (self[v::lightning_points] - 1);
  point.rand = self[v::lightning_rand][i];
  Value along = point.p * dist, heading = self[v::start_angle] + point.p * distAng;
  point.x = self[v::lightning_orig_x] + lengthdir_x(along, heading);
  point.y = self[v::lightning_orig_y] + lengthdir_y(along, heading);
  point.taper = 1 - 2 * abs(point.p - 0.5);
  point.width = 0;
  Value pulse = self[v::lightning_pulse];
  if (point.p < pulse) {
    Value trail = max(0, 1 - abs(point.p - pulse) / self[v::trail_len]);
    point.width += (self[v::min_width] + point.rand * self[v::max_add_width]) * point.taper *
                   lerp(0.5, 1, self[v::lightning_t]) * trail;
  }
  point.width += max(0, 1 - abs(point.p - pulse) / self[v::pulse_width]) * self[v::pulse_amplitude] * point.taper;
  point.dir = heading - 90;
  return point;
}

void Vertices(const Value& x, const Value& y, const Value& halfX, const Value& halfY, const Value& u,
              const Value& colour, const Value& alpha) {
  draw_vertex_texture_color(x - halfX, y - halfY, u, 0.2, colour, alpha);
  draw_vertex_texture_color(x + halfX, y + halfY, u, 0.8, colour, alpha);
}

void DrawGlow(Instance& self, const Value& dist, const Value& distAng) {
  draw_primitive_begin_texture(pr_trianglestrip, self[v::tex]);
  for (Value i = 0; i < self[v::lightning_points]; i += 1) {
    Point point = PointAt(self, i, dist, distAng);
    Value half = point.width * self[v::bg_effect_width];
    Vertices(point.x, point.y, lengthdir_x(half, point.dir), lengthdir_y(half, point.dir), point.p,
             self[v::bg_effect_col], self[v::lightning_alpha] * self[v::bg_effect_alpha]);
  }
  draw_primitive_end();
}

void DrawStrand(Instance& self, const Value& dist, const Value& distAng) {
  const bool flash = global[v::white_black_screen] != 0;
  self[v::main_col] = flash ? Value(16777215) : Value(0);
  gpu_set_blendmode(flash ? bm_add : bm_normal);
  draw_primitive_begin_texture(pr_trianglestrip, self[v::tex]);
  Value layers = self[v::noise_iterations];
  for (Value i = 0; i < self[v::lightning_points]; i += 1) {
    Point point = PointAt(self, i, dist, distAng);
    Value off = 0;
    for (Value j = 0; j < layers; j += 1) {
      off += sin(point.p * layers * self[v::noise_var][j] + self[v::noise][j]) / layers;
    }
    off *= self[v::shuffle_amount] * power(point.taper, 0.5);
    Value turn = (0.5 - point.rand) * self[v::shuffle_dir_amount];
    point.x += lengthdir_x(off, point.dir + turn) * self[v::lightning_t];
    point.y += lengthdir_y(off, point.dir + turn) * self[v::lightning_t];
    Vertices(point.x, point.y, lengthdir_x(point.width, point.dir), lengthdir_y(point.width, point.dir), point.p,
             self[v::main_col], self[v::lightning_alpha]);
  }
  draw_primitive_end();
  gpu_set_blendmode(bm_normal);
}

}  // namespace

GAME_EVENT(ob_lightning, Draw, 0) {
  Value start = self[v::start_id];
  if (instance_exists(start)) {
    self[v::lightning_orig_x] =
        start[v::x] + lengthdir_x(self[v::player_offset], start[v::image_angle]) + self[v::lightning_orig_xoff];
    self[v::lightning_orig_y] =
        start[v::y] + lengthdir_y(self[v::player_offset], start[v::image_angle]) + self[v::lightning_orig_yoff];
  }
  // Without a jet a first bolt keeps the heading it last drew along.
  const bool jet = instance_exists(ob_player);
  line(2); Value target = self[v::target];
  if (instance_exists(target)) {
    self[v::lightning_targ_x] = target[v::x] + self[v::lightning_targ_xoff];
    self[v::lightning_targ_y] = target[v::y] + self[v::lightning_targ_yoff];
  } else if (target == noone.number && jet) {
    self[v::lightning_targ_x] = self[v::lightning_orig_x] + self[v::lightning_targ_xoff] +
                                lengthdir_x(self[v::default_shot_len], ob_player[v::image_angle]);
    self[v::lightning_targ_y] = self[v::lightning_orig_y] + self[v::lightning_targ_yoff] +
                                lengthdir_y(self[v::default_shot_len], ob_player[v::image_angle]);
  }
  line(3); if (self[v::spread_num] < 0 && jet) self[v::start_angle] = ob_player[v::image_angle] + self[v::add_angle];
  line(4); Value ox = self[v::lightning_orig_x], oy = self[v::lightning_orig_y];
  Value tx = self[v::lightning_targ_x], ty = self[v::lightning_targ_y];
  self[v::dist] = point_distance(ox, oy, tx, ty);
  self[v::dist_ang] = angle_difference(point_direction(ox, oy, tx, ty), self[v::start_angle]);
  line(6); if (self[v::primary]) DrawGlow(self, self[v::dist], self[v::dist_ang]);
  line(7); if (self[v::primary] && self[v::spread_num] >= 0) return;
  line(8); DrawStrand(self, self[v::dist], self[v::dist_ang]);
}
