// The beam as a band of quads along its nodes with round ends: a pulse of
// extra width runs along it faster and faster while a notch of no width eats
// it from the jet's end; the shot ends when the notch has passed.
#include "game/lang/Game.h"

namespace {

using namespace game;

// 1 at `centre`, falling to 0 at `halfWidth` either side (as fractions of
// the beam).
Value Bump(const Value& at, const Value& centre, const Value& halfWidth) {
  return 1 - min(abs(at - centre) / halfWidth, 1);
}
Value Notch(const Value& at, const Value& centre, const Value& halfWidth) {
  return min(abs(at - centre) / halfWidth, 1);
}

void DrawSegment(Instance& self, const Value& i) {
  Value n = self[v::node_num];
  Value next = i + 1;
  self[v::node_add1] = Bump(i / n, self[v::pulse_t], self[v::pulse_wavelen]) * self[v::pulse_amplitude];
  self[v::node_add2] = Bump(next / n, self[v::pulse_t], self[v::pulse_wavelen]) * self[v::pulse_amplitude];
  self[v::node_dist1] = self[v::node_dist][i] + self[v::node_add1];
  self[v::node_dist2] = self[v::node_dist][next] + self[v::node_add2];
  self[v::node_dist1] *= Notch(i / n, self[v::fade_t], self[v::fade_wavelen]);
  self[v::node_dist2] *= Notch(next / n, self[v::fade_t], self[v::fade_wavelen]);
  Value right = self[v::targ_dir] - 90, left = self[v::targ_dir] + 90;
  self[v::x1] = self[v::node_x][i] + lengthdir_x(self[v::node_dist1], right);
  self[v::y1] = self[v::node_y][i] + lengthdir_y(self[v::node_dist1], right);
  self[v::x2] = self[v::node_x][next] + lengthdir_x(self[v::node_dist2], right);
  self[v::y2] = self[v::node_y][next] + lengthdir_y(self[v::node_dist2], right);
  self[v::x3] = self[v::node_x][next] + lengthdir_x(self[v::node_dist2], left);
  self[v::y3] = self[v::node_y][next] + lengthdir_y(self[v::node_dist2], left);
  self[v::x4] = self[v::node_x][i] + lengthdir_x(self[v::node_dist1], left);
  self[v::y4] = self[v::node_y][i] + lengthdir_y(self[v::node_dist1], left);
  if (i == 0) draw_circle_custom(self[v::node_x][0], self[v::node_y][0], self[v::node_dist1], false);
  if (i == n - 1) draw_circle_custom(self[v::node_x][n], self[v::node_y][n], self[v::node_dist2], false);
  draw_triangle(self[v::x1], self[v::y1], self[v::x2], self[v::y2], self[v::x3], self[v::y3], false);
  draw_triangle(self[v::x3], self[v::y3], self[v::x4], self[v::y4], self[v::x1], self[v::y1], false);
}

}  // namespace

GAME_EVENT(ob_player_railgun, Draw, 0) {
  self[v::fade_t] += self[v::fade_spd];
  self[v::pulse_spd] *= self[v::pulse_accel];
  self[v::pulse_t] += self[v::pulse_spd] / self[v::node_num];
  line(2); draw_set_alpha(1);
  draw_set_colour(global[v::white_black_screen] == 0 ? Value(0) : Value(16777215));
  line(3); for (Value i = floor(clamp(self[v::fade_t], 0, 1) * self[v::node_num]); i < self[v::node_num]; i += 1) {
    DrawSegment(self, i);
  }
  line(4); draw_set_colour(16777215);
  draw_set_alpha(1);
  line(5); if (self[v::fade_t] > 1) instance_destroy();
}
