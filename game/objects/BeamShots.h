// What the hit-scan shots (the railgun and the alternative laser) share: the
// trace along the shot's angle, the aim assist that turns a shot that struck
// nothing onto the first enemy close to its line, the row of nodes the beam
// is drawn along, and the drawing of that row with its pulse and fade.
#pragma once

#include "game/lang/Game.h"

namespace game::beamshot {

// The trace along `angle` to `max_dist`: [struck instance or noone, x, y].
inline Value Trace(Instance& self) {
  self[v::ld_x] = self[v::x] + lengthdir_x(self[v::max_dist], self[v::angle]);
  self[v::ld_y] = self[v::y] + lengthdir_y(self[v::max_dist], self[v::angle]);
  return collision_line_point(self[v::x], self[v::y], self[v::ld_x], self[v::ld_y], ob_sys_maincollision, true, true);
}

// The first enemy (in visiting order) within reach and `aim_assist_range`
// degrees of the shot turns it, and the trace is made again.
inline void AssistAim(Instance& self, Instance& other, Value& hit, const char* message) {
  self[v::new_angle] = self[v::angle];
  with (ob_enemy_papa) {
    if (point_distance(self[v::x], self[v::y], other[v::x], other[v::y]) <
        other[v::max_dist] * other[v::aim_assist_dist]) {
      Value aimX = self[v::x] + lengthdir_x(6, self[v::image_angle]);
      Value aimY = self[v::y] + lengthdir_y(6, self[v::image_angle]);
      Value dir = point_direction(other[v::x], other[v::y], aimX, aimY);
      if (abs(angle_difference(other[v::angle], dir)) < other[v::aim_assist_range]) {
        other[v::new_angle] = dir;
        show_debug_message(message);
        break;
      }
    }
  }
  if (self[v::angle] != self[v::new_angle]) {
    self[v::angle] = self[v::new_angle];
    hit = Trace(self);
  }
}

// A sound where the shot was fired, unless it struck the ground.
inline void HitSound(Instance& self, const Value& struck) {
  if (Value(struck)[v::object_index] == ob_ground.number) return;
  audio_play_sound_at(12, self[v::x], self[v::y], 0, 500, 1000, 1, false, 1);
  audio_sound_gain(12, 1 * global[v::sys_sfx_volume], 0);
}

// A small invisible blast without shake or explosion at the end of the
// shot, carrying the shot's damage and word.
inline void LeaveBlast(Instance& self, Instance& other, const char* source) {
  self[v::aoeob] = instance_create(self[v::hit_x], self[v::hit_y], ob_player_weapon_aoe_radius);
  self[v::aoeob][v::papa] = self.Number();
  with (self[v::aoeob]) {
    self[v::aoe] = 35;
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::eff] = 0;
    self[v::image_xscale] = 0.35;
    self[v::image_yscale] = 0.35;
    self[v::eff_circle] = 0;
    self[v::damage_source] = source;
  }
}

// Burning debris flung on along the shot.
inline void LeaveDebris(Instance& self, Instance& other, const Value& length, double amount) {
  self[v::trace] = instance_create(self[v::hit_x], self[v::hit_y], ob_particle_explosiontrace);
  with (self[v::trace]) {
    self[v::trace_angle] = other[v::angle];
    self[v::trace_lenght] = length;
    self[v::trace_amount] = amount;
    self[v::basic_size] = choose(0.5, 0.55, 0.6, 0.65);
    event_user(0);
  }
}

struct Animation {
  double pulseSpeed, pulseWavelength, pulseAmplitude, fadeSpeed;
};

// The beam's nodes, evenly from the firing point to the end, each
// `node_base_width` wide at rest; at least four segments.
inline void LayOutNodes(Instance& self, double nodeLength, const Animation& animation) {
  self[v::node_len] = nodeLength;
  self[v::pulse_spd] = animation.pulseSpeed;
  self[v::pulse_accel] = 1.25;
  self[v::pulse_wavelen] = animation.pulseWavelength;
  self[v::pulse_amplitude] = animation.pulseAmplitude;
  self[v::fade_start] = -1;
  self[v::fade_spd] = animation.fadeSpeed;
  self[v::fade_wavelen] = 0.5;
  self[v::pulse_t] = 0;
  self[v::fade_t] = self[v::fade_start];
  self[v::targ_x] = self[v::hit_x];
  self[v::targ_y] = self[v::hit_y];
  self[v::targ_dir] = point_direction(self[v::x], self[v::y], self[v::targ_x], self[v::targ_y]);
  self[v::targ_dist] = point_distance(self[v::x], self[v::y], self[v::targ_x], self[v::targ_y]);
  self[v::node_num] = max(round(self[v::targ_dist] / self[v::node_len]), 4);
  for (self[v::i] = 0; self[v::i] <= self[v::node_num]; self[v::i] += 1) {
    Value i = self[v::i];
    self[v::node_dist][i] = self[v::node_base_width];
    self[v::pos] = self[v::targ_dist] * (i / self[v::node_num]);
    self[v::node_x][i] = self[v::x] + lengthdir_x(self[v::pos], self[v::targ_dir]);
    self[v::node_y][i] = self[v::y] + lengthdir_y(self[v::pos], self[v::targ_dir]);
  }
}

// 1 at `centre`, falling to 0 at `halfWidth` on either side (fractions of
// the beam), and the notch that is its opposite.
inline Value Bump(const Value& at, const Value& centre, const Value& halfWidth) {
  return 1 - min(abs(at - centre) / halfWidth, 1);
}
inline Value Notch(const Value& at, const Value& centre, const Value& halfWidth) {
  return min(abs(at - centre) / halfWidth, 1);
}

// One run of the beam's animation: the pulse speeds along, the fade front
// eats the band from the start; segments behind it are not drawn. The band
// is moved by (`offX`, `offY`); answers whether the fade has passed the end.
inline bool DrawBand(Instance& self, const Value& offX, const Value& offY) {
  self[v::fade_t] += self[v::fade_spd];
  self[v::pulse_spd] *= self[v::pulse_accel];
  self[v::pulse_t] += self[v::pulse_spd] / self[v::node_num];
  draw_set_alpha(1);
  draw_set_colour(global[v::white_black_screen] == 0 ? Value(0) : Value(16777215));
  Value n = self[v::node_num];
  for (self[v::i] = floor(clamp(self[v::fade_t], 0, 1) * n); self[v::i] < n; self[v::i] += 1) {
    Value i = self[v::i], next = i + 1;
    self[v::node_add1] = Bump(i / n, self[v::pulse_t], self[v::pulse_wavelen]) * self[v::pulse_amplitude];
    self[v::node_add2] = Bump(next / n, self[v::pulse_t], self[v::pulse_wavelen]) * self[v::pulse_amplitude];
    self[v::node_dist1] = self[v::node_dist][i] + self[v::node_add1];
    self[v::node_dist2] = self[v::node_dist][next] + self[v::node_add2];
    self[v::node_dist1] *= Notch(i / n, self[v::fade_t], self[v::fade_wavelen]);
    self[v::node_dist2] *= Notch(next / n, self[v::fade_t], self[v::fade_wavelen]);
    Value ax = offX + self[v::node_x][i], ay = offY + self[v::node_y][i];
    Value bx = offX + self[v::node_x][next], by = offY + self[v::node_y][next];
    Value right = self[v::targ_dir] - 90, left = self[v::targ_dir] + 90;
    self[v::x1] = ax + lengthdir_x(self[v::node_dist1], right);
    self[v::y1] = ay + lengthdir_y(self[v::node_dist1], right);
    self[v::x2] = bx + lengthdir_x(self[v::node_dist2], right);
    self[v::y2] = by + lengthdir_y(self[v::node_dist2], right);
    self[v::x3] = bx + lengthdir_x(self[v::node_dist2], left);
    self[v::y3] = by + lengthdir_y(self[v::node_dist2], left);
    self[v::x4] = ax + lengthdir_x(self[v::node_dist1], left);
    self[v::y4] = ay + lengthdir_y(self[v::node_dist1], left);
    if (i == 0) draw_circle_custom(ax, ay, self[v::node_dist1], false);
    if (i == n - 1) draw_circle_custom(bx, by, self[v::node_dist2], false);
    draw_triangle(self[v::x1], self[v::y1], self[v::x2], self[v::y2], self[v::x3], self[v::y3], false);
    draw_triangle(self[v::x3], self[v::y3], self[v::x4], self[v::y4], self[v::x1], self[v::y1], false);
  }
  draw_set_colour(16777215);
  draw_set_alpha(1);
  return self[v::fade_t] > 1;
}

}  // namespace game::beamshot
