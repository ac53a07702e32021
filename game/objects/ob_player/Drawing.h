// The jet's drawing layers: afterimages and speed lines behind it, the
// ignition flame, the jet itself, the sonic cone at its nose and the
// afterburner flame. Every layer that changes the blend mode, the drawing
// alpha or the shader sets it back before the next layer.
#pragma once

#include "game/objects/PlayerWeapons.h"
#include "game/objects/ob_player/Loadout.h"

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
  draw_set_alpha(self[v::sonic_use_alpha] * 2.5);
  for (const auto& corner : corners) {
    draw_line_width_colour(self[v::_x1] - 1, self[v::_y1] - 1, self[corner.x] - 1, self[corner.y] - 1, 1,
                           self[v::sonic_col1], self[v::sonic_col2]);
  }
  draw_set_alpha(1);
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

// The jet itself, shaken a little with speed. While invulnerable it blinks
// white; the screen's white-or-black effect tints it and wins over the blink.
inline void JetSprite(Instance& self) {
  if (self[v::nerability_mode] == 1 && self[v::nerab_merge] == 1 && !self[v::outro]) shader_set(3);
  weapons::DrawTinted([&] {
    self[v::rnd_ang] = 0;
    if (self[v::started]) self[v::rnd_ang] = self[v::speed] / self[v::max_speed_aftrbrn];
    if (self[v::started_stage] < 2) self[v::img_index_use] = self[v::below_rotation];
    DrawSpriteExtDirect(self[v::sprite_index], floor(self[v::img_index_use]), round(self[v::x]), round(self[v::y]),
                        self[v::image_xscale], self[v::image_yscale],
                        self[v::image_angle] + random_range(-self[v::rnd_ang], self[v::rnd_ang]),
                        self[v::image_blend], self[v::image_alpha]);
  });
}

// The disc that marks a dash's jump: white under the jet, black over it.
inline void DashDisc(Instance& self, int colour, int radius) {
  if (self[v::do_dash] != 1 || self[v::outro]) return;
  draw_set_colour(colour);
  draw_circle_custom(self[v::x], self[v::y], radius, false);
  draw_set_colour(kWhite);
}

// The black-and-white screen effect lifts the jet out with an additive copy.
inline void Highlight(Instance& self) {
  if (!instance_exists(ob_screencontrol)) return;
  // A screen controller that has not set up its effect yet has none on.
  const Value on = ob_screencontrol[v::use_bnw_shader];
  if (!IsNumber(on) && on.Kind() != KIND_BOOL) return;
  if (!on || !IsNumber(ob_screencontrol[v::bnw_alpha])) return;
  gpu_set_blendmode(kBlendAdd);
  DrawSpriteExtDirect(self[v::sprite_index], floor(self[v::img_index_use]), self[v::x], self[v::y],
                      self[v::image_xscale], self[v::image_yscale], self[v::image_angle], self[v::image_blend],
                      ob_screencontrol[v::bnw_alpha] * 0.9);
  gpu_set_blendmode(kBlendNormal);
}

// The shield module's bubble: the back half before the jet, the front half
// after it; the closing dialogue of an outro puts a shield up for good.
inline void ShieldBackHalf(Instance& self) {
  Instance& other = FrameOther();
  self[v::shield_x] = round(self[v::x]) + lengthdir_x(8, self[v::image_angle]);
  self[v::shield_y] = round(self[v::y]) + lengthdir_y(8, self[v::image_angle]);
  if (instance_exists(ob_mod_shield)) {
    if (ob_mod_shield[v::active] != 1) {
      self[v::shield_img1] = 0;
      self[v::shield_img2] = 0;
      return;
    }
    for (Slot frame : {v::shield_img1, v::shield_img2}) {
      self[frame] += 0.175;
      if (self[frame] >= 16) self[frame] -= 16;
    }
    DrawSpriteExtDirect(25, floor(self[v::shield_img1]), self[v::shield_x], self[v::shield_y],
                        ob_mod_shield[v::xscale], ob_mod_shield[v::yscale], 0, kWhite, ob_mod_shield[v::alpha]);
  } else if (self[v::outro] && instance_exists(ob_inmission_dialogue)) {
    instance_create(self[v::x], self[v::y], ob_mod_shield);
    with (ob_mod_shield) {
      self[v::active] = 1;
      self[v::active_time] = 100000;
    }
  }
}

inline void ShieldFrontHalf(Instance& self) {
  if (!instance_exists(ob_mod_shield) || ob_mod_shield[v::active] != 1) return;
  DrawSpriteExtDirect(26, floor(self[v::shield_img2]), self[v::shield_x], self[v::shield_y], ob_mod_shield[v::xscale],
                      ob_mod_shield[v::yscale], 0, kWhite, ob_mod_shield[v::alpha]);
}

// ---------------------------------------------------------------------------
// Weapon indicators.

inline constexpr int kTriangleStrip = 5;

inline void BombTrajectory(Instance& self, const Value& w) {
  const bool show = (self[v::precise_aim] || global[v::current_mode_played] == 2) && w == 2 &&
                    self[v::weapon_holdtimer] > 0 && self[v::charge_reload_timer] == 0 &&
                    self[v::weapon_holdtimer] > self[v::weapon_threshold];
  if (!show) {
    self[v::aim_line_alpha] = lerp(self[v::aim_line_alpha], 0, 0.2);
    return;
  }
  self[v::aim_line_alpha] = lerp(self[v::aim_line_alpha], 1, 0.2);
  self[v::aim_grav] = global[v::location] == "orbit" ? 0 : 0.1;
  self[v::_add_spd] = 5 + 10 * self[v::weapon_holdtimer] / self[v::weapon_power_max][w];
  self[v::_x_spd] = self[v::hspeed] * 0.25 + lengthdir_x(self[v::_add_spd], self[v::image_angle]);
  self[v::_y_spd] = self[v::vspeed] * 0.25 + lengthdir_y(self[v::_add_spd], self[v::image_angle]);
  self[v::_x] = self[v::x];
  self[v::_y] = self[v::y];
  // At precision 4 each dot is a small diamond.
  draw_set_circle_precision(4);
  draw_set_colour(kWhite);
  self[v::_its] = 120;
  for (self[v::j] = 0; self[v::j] < self[v::_its]; self[v::j] += 1) {
    self[v::_x] += self[v::_x_spd];
    self[v::_y] += self[v::_y_spd];
    const Value j = self[v::j];
    if (j % 3 == 0) {
      if (j <= 10) {
        draw_set_alpha(self[v::aim_line_alpha] * j / 10);
      } else if (j >= self[v::_its] - 20) {
        draw_set_alpha(self[v::aim_line_alpha] * (self[v::_its] - j) / 20);
      }
      draw_circle(self[v::_x], self[v::_y], 3, false);
    }
    self[v::_y_spd] += self[v::aim_grav];
  }
  draw_set_circle_precision(32);
  draw_set_alpha(1);
}

inline void LaserChargeGlow(Instance& self, const Value& w) {
  if (w != 1 || !(self[v::weapon_holdtimer] > self[v::weapon_threshold]) || self[v::charge_reload_timer] != 0) return;
  draw_set_alpha(1);
  draw_set_colour(kWhite);
  self[v::beam_r] = self[v::weapon_holdtimer] / 18 + irandom_range(2, 12);
  self[v::glow_r] = lerp(self[v::glow_r], self[v::beam_r] * 1.5, 0.2);
  const Value nx = self[v::x] + lengthdir_x(30, self[v::image_angle]);
  const Value ny = self[v::y] + lengthdir_y(30, self[v::image_angle]);
  gpu_set_blendmode(kBlendAdd);
  draw_circle_color_custom(nx, ny, self[v::glow_r], kWhite, 0, false);
  gpu_set_blendmode(kBlendNormal);
  draw_circle_custom(nx, ny, self[v::beam_r], false);
}

inline void RailgunReticle(Instance& self) {
  if (self[v::draw_railgun_aim]) {
    self[v::r_aim_alpha] = min(1, self[v::r_aim_alpha] + 1);
  } else {
    self[v::r_aim_alpha] = max(0, self[v::r_aim_alpha] * 0.75 - 0.1);
  }
  if (!(self[v::r_aim_alpha] > 0.01)) return;
  const Value target = self[v::railgun_aim_id];
  if (instance_exists(target)) {
    self[v::r_aim_x] = target[v::x] + lengthdir_x(self[v::aim_ahead_dist], target[v::image_angle]);
    self[v::r_aim_y] = target[v::y] + lengthdir_y(self[v::aim_ahead_dist], target[v::image_angle]);
  }
  gpu_set_blendmode(kBlendAdd);
  draw_set_alpha(self[v::r_aim_alpha]);
  draw_set_colour(kWhite);
  draw_primitive_begin(kTriangleStrip);
  for (int i = 0; i <= 24; ++i) {
    const Value angle = self[v::r_aim_angle] + i / 24.0 * 360;
    self[v::_lx] = lengthdir_x(1, angle);
    self[v::_ly] = lengthdir_y(1, angle);
    const int outer = i % 6 == 0 ? 40 : 30;
    draw_vertex(self[v::r_aim_x] + self[v::_lx] * 28, self[v::r_aim_y] + self[v::_ly] * 28);
    draw_vertex(self[v::r_aim_x] + self[v::_lx] * outer, self[v::r_aim_y] + self[v::_ly] * outer);
  }
  draw_primitive_end();
  draw_set_alpha(1);
  draw_set_colour(kWhite);
  gpu_set_blendmode(kBlendNormal);
}

}  // namespace game::jet
