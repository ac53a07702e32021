// The glowing soft ring of the hack point and the waypoints: a disc whose
// rim is a ring of spring-joined points that dents where the player's jet
// crosses it and wobbles back, the guiding arrow, the expanding pulses and
// the completion chime. Each object gives its own constants.
#pragma once

#include "game/lang/Game.h"

namespace game::ring {

inline constexpr double kRimColour = 16435250;  // red 50, green 200, blue 250
inline constexpr double kWhite = 16777215;
inline constexpr double kBlack = 0;
inline constexpr double kTriangleFan = 6;
inline constexpr double kTriangleStrip = 5;

inline void Init(Instance& self, double vertexNum, double damping, double entryPush) {
  self[v::circle_col] = kRimColour;
  self[v::vertex_num] = vertexNum;
  self[v::damping] = damping;
  self[v::stiffness] = 0.05;
  self[v::entry_push] = entryPush;
  for (Value k = 0; k < self[v::vertex_num]; ++k) {
    self[v::vertex_len][k] = 1;
    self[v::vertex_spd][k] = 0;
  }
}

inline void MakeArrow(Instance& self, Slot into) {
  self[into] = instance_create(self[v::x], self[v::y], ob_arrow_hackspot);
  Of(self[into])[v::papa] = self[v::id];
}

// One step of the rim: a kick where the jet crossed it this frame, then
// every point pulled towards its neighbours and the rest length, in place.
inline void Simulate(Instance& self) {
  self[v::radius] = self[v::hack_radius];
  self[v::near_i] = round(point_direction(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]) /
                          (360 / self[v::vertex_num])) %
                    self[v::vertex_num];
  const Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
  const Value d0 = point_distance(self[v::xprevious], self[v::yprevious], ob_player[v::xprevious], ob_player[v::yprevious]);
  if (d <= self[v::radius] && d0 > self[v::radius]) self[v::vertex_spd][self[v::near_i]] -= self[v::entry_push];
  if (d > self[v::radius] && d0 <= self[v::radius]) self[v::vertex_spd][self[v::near_i]] += self[v::entry_push];
  for (Value k = 0; k < self[v::vertex_num]; ++k) {
    self[v::i_l] = (k + 1) % self[v::vertex_num];
    self[v::i_r] = k == 0 ? self[v::vertex_num] - 1 : k - 1;
    self[v::vertex_spd][k] = self[v::vertex_spd][k] * self[v::damping] +
                             ((1 + self[v::vertex_len][self[v::i_l]] + self[v::vertex_len][self[v::i_r]]) / 3 -
                              self[v::vertex_len][k]) *
                                 self[v::stiffness];
    self[v::vertex_len][k] += self[v::vertex_spd][k];
  }
}

// Rim point k (closing on point 0 at k = vertex_num) into _x, _y.
inline void RimPoint(Instance& self, const Value& k) {
  self[v::_i] = k % self[v::vertex_num];
  self[v::_len] = self[v::vertex_len][self[v::_i]] * self[v::radius];
  self[v::_dir] = self[v::_i] / self[v::vertex_num] * 360;
  self[v::_x] = self[v::x] + lengthdir_x(self[v::_len], self[v::_dir]);
  self[v::_y] = self[v::y] + lengthdir_y(self[v::_len], self[v::_dir]);
}

inline void Fan(Instance& self, const Value& alpha, const Value& centre, const Value& rim) {
  draw_primitive_begin(kTriangleFan);
  draw_vertex_colour(self[v::x], self[v::y], centre, alpha);
  for (Value k = 0; k <= self[v::vertex_num]; ++k) {
    RimPoint(self, k);
    draw_vertex_colour(self[v::_x], self[v::_y], rim, alpha);
  }
  draw_primitive_end();
}

// The 2-pixel bright edge of the timed ring.
inline void Edge(Instance& self, const Value& alpha) {
  draw_primitive_begin(kTriangleStrip);
  for (Value k = 0; k <= self[v::vertex_num]; ++k) {
    RimPoint(self, k);
    draw_vertex_colour(self[v::_x], self[v::_y], self[v::circle_col], alpha);
    draw_vertex_colour(self[v::_x] - lengthdir_x(2, self[v::_dir]), self[v::_y] - lengthdir_y(2, self[v::_dir]),
                       self[v::circle_col], alpha);
  }
  draw_primitive_end();
}

// The breathing glow of the hack point and the waypoint, with a pulse at its
// dimmest point while pulses are wanted.
inline void Glow(Instance& self, bool pulses) {
  if (self[v::alpha] <= 0.01) return;
  self[v::tt] += 0.1;
  if (self[v::tt] > 4.71238898038469 && pulses) {
    self[v::in] = instance_create(self[v::x], self[v::y], ob_hackspot_effect);
    Of(self[v::in])[v::max_radius] = self[v::hack_radius];
    Of(self[v::in])[v::parent] = self[v::id];
    self[v::tt] = -1.5707963267948966;
  }
  draw_set_colour(kWhite);
  draw_set_blend_mode(1);
  self[v::_ualpha] = self[v::alpha] * (0.1 + sin(self[v::tt]) * 0.03);
  draw_set_alpha(self[v::_ualpha]);
  Fan(self, self[v::_ualpha], kBlack, self[v::circle_col]);
  draw_set_blend_mode(0);
  draw_set_alpha(1);
}

// A finished ring throws its pulses four times as far.
inline void WidenPulses(Instance& self, Instance& other) {
  const Value me = self[v::id];
  with (ob_hackspot_effect) {
    if (self[v::parent] == me) self[v::max_radius] *= 4;
  }
}

inline void Chime() {
  audio_play_sound(109, 1, false);
  audio_sound_gain(109, global[v::sys_sfx_volume], 0);
}

}  // namespace game::ring
