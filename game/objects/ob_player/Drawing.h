// The jet's drawing layers: afterimages and speed lines behind it, the
// ignition flame, the jet itself, the sonic cone at its nose and the
// afterburner flame. Every layer that changes the blend mode sets it back.
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

inline constexpr int kBlendNormal = 0, kBlendAdd = 1, kWhite = 16777215;
inline constexpr int kIgnitionFlame = 335, kIgnitionFlameOff = 336, kThrustFlame = 341, kAfterburnerFlame = 342;

inline void Afterimages(Instance& self, bool draw) {
  if (!draw) return;
  gpu_set_blendmode(kBlendAdd);
  for (self[v::ii] = 0; self[v::ii] < self[v::amount]; self[v::ii] += 1) {
    const Value row = self[v::ii];
    DrawSpriteExtDirect(self[v::sprite_index], floor(self[v::draw_array][row][0]), self[v::draw_array][row][1],
                        self[v::draw_array][row][2], 1, 1, self[v::draw_array][row][3], kWhite,
                        self[v::draw_array][row][4] * self[v::alpha_m]);
  }
  gpu_set_blendmode(kBlendNormal);
}

inline void TrailLines(Instance& self, Slot points, const Value& alpha) {
  const Value n = self[v::linecount];
  for (int i = 0; i + 1 < int(n.Real()); ++i) {
    const Value grey1 = make_colour_hsv(0, 0, (255 - 255 / n * i) * alpha * min(i / 3.0, 1));
    const Value grey2 = make_colour_hsv(0, 0, (255 - 255 / n * (i + 1)) * alpha * min((i + 1) / 3.0, 1));
    draw_line_width_colour(self[points][i][0], self[points][i][1], self[points][i + 1][0], self[points][i + 1][1],
                           self[v::slwidth], grey1, grey2);
  }
}

inline void SpeedLinesLayer(Instance& self) {
  self[v::slspeed] = self[v::speed];
  const Value heading = min(abs(angle_difference(self[v::direction], self[v::image_angle]) * 0.9), 180);
  self[v::slalpha] = clamp(self[v::slspeed] / 8 - 0.6, 0, 1) * (1 - (heading + 180) / 360);
  self[v::_alpha] = self[v::slalpha] * (1 - clamp(self[v::sonic_use_alpha] / self[v::sonic_alpha] * 2, 0, 1));
  self[v::slwidth] = 1;
  if (!(self[v::_alpha] > 0.001)) return;
  gpu_set_blendmode(kBlendAdd);
  TrailLines(self, v::a_linelist, self[v::_alpha]);
  TrailLines(self, v::a_linelist2, self[v::_alpha]);
  gpu_set_blendmode(kBlendNormal);
}

inline void IgnitionFlame(Instance& self) {
  if (self[v::burn_stage] == 0 || (!self[v::started] && instance_exists(ob_inmission_dialogue))) {
    DrawSpriteDirect(kIgnitionFlame, floor(self[v::burn_index]), self[v::x] - 10, self[v::y]);
  } else if (self[v::burn_stage] == 1) {
    DrawSpriteDirect(kIgnitionFlameOff, floor(self[v::burn_index_off]), self[v::x] - 10, self[v::y]);
  }
}

inline void SonicCone(Instance& self) {
  self[v::sonic_ang] = self[v::sonic_ang_avg] + abs(dsin(self[v::image_angle])) * self[v::sonic_ang_add];
  self[v::ang_dif] =
      abs(angle_difference(self[v::image_angle], point_direction(0, 0, self[v::hspeed], self[v::vspeed]))) / 45;
  self[v::_alpha] = 0;
  if (self[v::started]) {
    const Value over = (abs(self[v::speed]) - 1 - self[v::max_speed_thrust]) /
                           (self[v::max_speed_aftrbrn] - self[v::max_speed_thrust]) -
                       self[v::ang_dif];
    self[v::_alpha] = smoothstep(0, 1, clamp(over, 0, 1)) * self[v::sonic_alpha];
  }
  self[v::sonic_use_alpha] = lerp(self[v::sonic_use_alpha], self[v::_alpha], 0.25);
  if (!(self[v::sonic_use_alpha] > 0.001)) return;
  const Value angle = self[v::image_angle];
  self[v::_x1] = self[v::x] + lengthdir_x(self[v::sonic_w], angle);
  self[v::_y1] = self[v::y] + lengthdir_y(self[v::sonic_w], angle);
  const Value left = angle + 180 - self[v::sonic_ang], right = angle + 180 + self[v::sonic_ang];
  self[v::_x2] = self[v::_x1] + lengthdir_x(self[v::sonic_len], left);
  self[v::_y2] = self[v::_y1] + lengthdir_y(self[v::sonic_len], left);
  self[v::_x3] = self[v::_x1] + lengthdir_x(self[v::sonic_len], right);
  self[v::_y3] = self[v::_y1] + lengthdir_y(self[v::sonic_len], right);
  gpu_set_blendmode(kBlendAdd);
  draw_primitive_begin(4);
  draw_vertex_colour(self[v::_x1], self[v::_y1], self[v::sonic_col1], self[v::sonic_use_alpha]);
  draw_vertex_colour(self[v::_x2], self[v::_y2], self[v::sonic_col2], self[v::sonic_use_alpha]);
  draw_vertex_colour(self[v::_x3], self[v::_y3], self[v::sonic_col2], self[v::sonic_use_alpha]);
  draw_primitive_end();
  const struct {
    Slot x, y;
  } corners[] = {{v::_x2, v::_y2}, {v::_x3, v::_y3}};
  for (const auto& corner : corners) {
    draw_line_width_colour(self[v::_x1] - 1, self[v::_y1] - 1, self[corner.x] - 1, self[corner.y] - 1, 1,
                           self[v::sonic_col1], self[v::sonic_col2]);
  }
  gpu_set_blendmode(kBlendNormal);
}

inline void AfterburnerFlame(Instance& self) {
  self[v::afterburn_angle] -= angle_difference(self[v::afterburn_angle], self[v::image_angle]) / 8;
  const Value lag = angle_difference(self[v::afterburn_angle], self[v::image_angle]) / 15;
  self[v::ax] = self[v::x] + lengthdir_x(lag, self[v::image_angle] + 90);
  self[v::ay] = self[v::y] + lengthdir_y(lag, self[v::image_angle] + 90);
  if (!self[v::started]) return;
  Value sprite = -1;
  if (self[v::aftrbrn_mode] == 1 || self[v::afterburn_boost]) {
    sprite = self[v::afterburn_boost] ? Value(self[v::burst_type]) : Value(kAfterburnerFlame);
  } else if (self[v::force_thrust] != 0) {
    sprite = kThrustFlame;
  }
  if (sprite >= 0) {
    DrawSpriteExtDirect(sprite, floor(self[v::afterburn_img]), self[v::ax], self[v::ay], 1, 1,
                        self[v::afterburn_angle], kWhite, 1);
  }
}

}  // namespace game::jet
