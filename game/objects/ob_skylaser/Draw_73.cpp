// ob_skylaser, Draw End: the beam as quadrilaterals between its nodes, widened
// by a bulge that travels up and a flicker that grows; a cap at the base; in
// the last 320 frames of stage 2 a column growing to 4000 pixels wide.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

namespace {

// The bulge is a triangle: pulse_amplitude at pulse_t, 0 at pulse_wavelen away.
game::Value Bulge(game::Instance& self, const game::Value& along) {
  return (1 - game::min(game::abs(along - self[game::v::pulse_t]) / self[game::v::pulse_wavelen], 1)) *
         self[game::v::pulse_amplitude];
}
game::Value Fade(game::Instance& self, const game::Value& along) {
  return game::min(game::abs(along - self[game::v::fade_t]) / self[game::v::fade_wavelen], 1);
}

void DrawBase(game::Instance& self, const game::Value& halfWidth) {
  using namespace game;
  const Value bx = self[v::node_x][0], by = self[v::node_y][0];
  if (self[v::circle_end]) {
    draw_circle_custom(bx, by, halfWidth, false);
  } else {
    draw_set_blend_mode(1);
    draw_rectangle_colour(bx - halfWidth + 1, by, bx + halfWidth, by + 80, 16777215, 16777215, 0, 0, false);
    draw_set_blend_mode(0);
  }
}

void DrawColumn(game::Instance& self) {
  using namespace game;
  const Value w = 2000 * self[v::t], bx = self[v::node_x][0], by = self[v::node_y][0];
  if (self[v::circle_end]) {
    draw_rectangle(bx - w, by - 2000, bx + w, by + w, false);
    draw_circle_custom(bx, by + w, w, false);
  } else {
    draw_rectangle(bx - w, by - 2000, bx + w, by + w - 80, false);
    draw_set_blend_mode(1);
    draw_rectangle_colour(bx - w, by, bx + w, by + w, 16777215, 16777215, 0, 0, false);
    draw_set_blend_mode(0);
  }
}

}  // namespace

GAME_EVENT(ob_skylaser, Draw, 73) {
  const Value n = self[v::node_num];
  self[v::time_spd] *= 1.02;
  self[v::time_spd] += 0.00025;
  self[v::time_spd] = min(self[v::time_spd], 10);
  self[v::time] += self[v::time_spd];
  self[v::_rndadd] = sin(self[v::time]) * self[v::time_spd] * 20;
  line(2); self[v::fade_t] += self[v::fade_spd];
  line(3); self[v::pulse_spd] *= self[v::pulse_accel];
  self[v::pulse_t] += self[v::pulse_spd] / n;
  const Value left = self[v::targ_dir] - 90, right = self[v::targ_dir] + 90;
  line(4); for (self[v::i] = floor(clamp(self[v::fade_t], 0, 1) * n); self[v::i] < n; self[v::i] += 1) {
    const Value i = self[v::i], next = i + 1;
    self[v::node_add1] = Bulge(self, i / n);
    self[v::node_add2] = Bulge(self, next / n);
    self[v::node_dist1] = self[v::node_dist][i] + self[v::node_add1];
    self[v::node_dist2] = self[v::node_dist][next] + self[v::node_add2];
    self[v::node_dist1] *= Fade(self, i / n);
    self[v::node_dist2] *= Fade(self, next / n);
    self[v::_dist1] = self[v::node_dist1] + self[v::_rndadd];
    self[v::_dist2] = self[v::node_dist2] + self[v::_rndadd];
    const Value d1 = self[v::_dist1], d2 = self[v::_dist2];
    self[v::x1] = self[v::node_x][i] + lengthdir_x(d1, left);
    self[v::y1] = self[v::node_y][i] + lengthdir_y(d1, left);
    self[v::x2] = self[v::node_x][next] + lengthdir_x(d2, left);
    self[v::y2] = self[v::node_y][next] + lengthdir_y(d2, left);
    self[v::x3] = self[v::node_x][next] + lengthdir_x(d2, right);
    self[v::y3] = self[v::node_y][next] + lengthdir_y(d2, right);
    self[v::x4] = self[v::node_x][i] + lengthdir_x(d1, right);
    self[v::y4] = self[v::node_y][i] + lengthdir_y(d1, right);
    draw_set_colour(FlashColour());
    draw_set_alpha(1);
    if (i == 0) DrawBase(self, self[v::node_dist1] + self[v::_rndadd]);
    draw_triangle(self[v::x1], self[v::y1], self[v::x2], self[v::y2], self[v::x3], self[v::y3], false);
    draw_triangle(self[v::x3], self[v::y3], self[v::x4], self[v::y4], self[v::x1], self[v::y1], false);
    draw_set_colour(16777215);
  }
  line(20); if (global[v::dfx_timer] > global[v::dfx_time][2] - 320) {
    self[v::t] *= 1.1;
    self[v::t] += 0.005;
    self[v::t] = min(self[v::t], 1);
  }
  line(25); draw_set_alpha(1);
  draw_set_colour(FlashColour());
  line(26); DrawColumn(self);
  line(27); draw_set_colour(16777215);
  line(28); if (global[v::dfx_stage] > 2) instance_destroy();
}
