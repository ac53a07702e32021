// What the jet does about its surroundings each frame: near-miss detection
// and the engine sound mix, the speed cap, gravity and room edges, and the
// small per-frame books (near-miss reward, afterimages, banking factor, hit
// lock, megaburst clock, dash trail, time statistics).
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

inline constexpr int kFreeFallLoop = 10, kIdleLoop = 17, kChargeLoop = 20, kWarningA = 105, kWarningB = 106;

// ---------------------------------------------------------------------------
// Near-miss detection

// Threat and jet moved along their velocities: do they come within `radius`
// in the next 22 frames? Threats beyond half the view are ignored.
inline bool ComesClose(Instance& threat, Instance& jet, double radius) {
  if (!(point_distance(threat[v::x], threat[v::y], jet[v::x], jet[v::y]) < global[v::wview] * 0.5)) return false;
  for (int t = 2; t < 25; t += 4) {
    if (point_distance(threat[v::x] + threat[v::hspeed] * t, threat[v::y] + threat[v::vspeed] * t,
                       jet[v::x] + jet[v::hspeed] * t, jet[v::y] + jet[v::vspeed] * t) < radius) {
      return true;
    }
  }
  return false;
}

inline void WarningSounds(Instance& self) {
  if (self[v::evade_timer] <= 0) {
    self[v::evade_sound_lock] = 0;
    return;
  }
  self[v::evade_timer] -= 1;
  if (!(audio_is_playing(kWarningA) > 0.5) && self[v::evade_sound_lock] == 0) {
    self[v::evade_sound_lock] = 1;
    PlayOnce(kWarningA, 0.5);
  }
  if (!(audio_is_playing(kWarningB) > 0.5)) PlayOnce(kWarningB, 0.4);
}

inline void NearMissDetection(Instance& self) {
  if (!self[v::evade_popup_enabled]) return;
  WarningSounds(self);
  Instance& other = FrameOther();
  const struct {
    Object object;
    double radius;
  } lookAhead[] = {{ob_enemy0_bullet, 75}, {ob_boss_parent, 75}, {ob_enemy_papa, 100}};
  for (const auto& threat : lookAhead) {
    with (threat.object) {
      if (ComesClose(self, other, threat.radius)) other[v::evade_timer] = 3;
      if (other[v::evade_timer] == 3) break;
    }
  }
  with (ob_enemy1_rocket) {
    if (point_distance(self[v::x], self[v::y], other[v::x], other[v::y]) < 150) {
      other[v::evade_timer] = 3;
      break;
    }
  }
  with (ob_enemy_laserbeam) {
    const bool near = distance_to_object(other) < 80 && self[v::timer] > self[v::stage_timer][0] - 30 &&
                      other[v::started] == 1;
    if (near || self[v::global_evade]) {
      other[v::evade_timer] = 3;
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Engine sound mix

inline void EngineSoundMix(Instance& self) {
  const Value volume = global[v::sys_sfx_volume];
  if (self[v::dead] != 0 || self[v::outro]) {
    for (int sound : {kFreeFallLoop, kEngineLoop, kAfterburnerLoop, kIdleLoop}) audio_sound_gain(sound, 0, 300);
    return;
  }
  if (!(audio_is_playing(kEngineLoop) > 0.5)) {
    audio_play_sound(kEngineLoop, 1, true);
    audio_sound_gain(kEngineLoop, volume * 0.5, 0);
  }
  for (int sound : {kAfterburnerLoop, kFreeFallLoop, kIdleLoop, kChargeLoop}) {
    if (audio_is_playing(sound) > 0.5) continue;
    audio_play_sound(sound, 1, true);
    audio_sound_gain(sound, 0, 0);
  }
  const Value heat = self[v::aftrbrn_overheat] / self[v::aftrbrn_overheat_mod];
  audio_sound_pitch(kAfterburnerLoop, 1 + heat * 0.015);
  if (self[v::started] != 1) {
    audio_sound_gain(kFreeFallLoop, self[v::force_thrust_max] / 2 * 0.1 * self[v::snd_freefall_gain_mod] * volume, 0);
    audio_sound_gain(kEngineLoop, volume * 0.2, 0);
    audio_sound_gain(kAfterburnerLoop, volume * 0.6, 0);
  } else {
    audio_sound_gain(kFreeFallLoop, self[v::speed] * 0.03 * self[v::snd_freefall_gain_mod] * volume, 0);
  }
  self[v::snd_engine_idle_mult_des] = self[v::aftrbrn_mode] != 0 ? 1 : 0.2;
  self[v::snd_engine_idle_mult] = lerp(self[v::snd_engine_idle_mult_des], self[v::snd_engine_idle_mult], 0.1);
  audio_sound_gain(kIdleLoop, clamp(heat * 0.5 * self[v::snd_engine_idle_mult], 0, 1) * min(volume * 1.25, 1), 0);
  audio_sound_pitch(kIdleLoop, 0.8 + heat * 0.0075);
}

// ---------------------------------------------------------------------------
// Speed cap, gravity and room edges

inline void TurnBackBy(Instance& self, double heading, double divisor) {
  self[v::image_angle] -= angle_difference(self[v::image_angle], heading) / divisor;
}

inline void SpeedCapGravityAndEdges(Instance& self) {
  if (self[v::started] == 1 && !global[v::won] && !self[v::outro] && !self[v::final_cutscene]) {
    if (self[v::speed] > self[v::max_speed]) self[v::speed] -= median(0, self[v::speed] - self[v::max_speed]);
    if (global[v::location] == "orbit") {
      self[v::gravity] = 0;
    } else {
      self[v::gravity] = 0.0325 * self[v::start_control_t] * self[v::gravity_scroll_compensate];
    }
  }
  if (self[v::force_thrust] == 0 && self[v::snd_freefall_gain_mod] < 1) self[v::snd_freefall_gain_mod] += 0.1;
  if (self[v::outro]) return;
  const Value x = self[v::x], y = self[v::y], width = self[v::room_width];
  const bool high = y <= 50 && !self[v::flytoclouds];
  self[v::push_corner] = (x <= 0 || x >= width) && high ? 1 : 0;
  if (self[v::push_corner]) {
    const bool left = x <= 0;
    self[v::_push_dir] = left ? 315 : 225;
    self[v::hspeed] += left ? 0.6 : -0.6;
    self[v::vspeed] += 0.6;
    TurnBackBy(self, self[v::_push_dir].Real(), 10);
  } else {
    if (x <= 0) {
      self[v::hspeed] += 0.3;
      TurnBackBy(self, 0, 20);
    } else if (x >= width) {
      self[v::hspeed] -= 0.3;
      TurnBackBy(self, 180, 20);
    }
    if (high) {
      self[v::vspeed] += 0.3;
      TurnBackBy(self, 270, 20);
    }
  }
  if (self[v::y] > self[v::room_height]) self[v::y] = self[v::room_height];
}

// ---------------------------------------------------------------------------
// Sprite frame from the heading, the roll blend and the flame animation

inline void FlameAnimation(Instance& self) {
  if (self[v::afterburn_boost]) {
    self[v::afterburn_img] += 0.275;
    if (self[v::afterburn_img] >= 6) self[v::afterburn_boost] = 0;
  } else {
    self[v::afterburn_img] += 0.4;
  }
}

inline void HeadingFrame(Instance& self) {
  if (abs(angle_difference(self[v::image_angle], self[v::lastFrameChange])) > 2) self[v::changedFrameDir] = 1;
  if (!self[v::started]) return;
  if (self[v::image_angle] > 360) self[v::image_angle] -= 360;
  if (self[v::image_angle] < 0) self[v::image_angle] += 360;
  if (self[v::image_index] > 16) self[v::image_index] -= 16;
  if (!((self[v::changedFrameDir] && self[v::roll_mode] == 0) || self[v::outro])) return;
  const Value frames = self[v::image_number];
  const Value degreesPerFrame = 360 / frames;
  self[v::tempind] = self[v::image_angle] / (360 / (frames + 1));
  self[v::image_index] -=
      angle_difference(self[v::image_index] * degreesPerFrame, self[v::tempind] * degreesPerFrame) * 0.3 /
      degreesPerFrame;
  if (self[v::image_index] < 0) self[v::image_index] += frames;
  self[v::lastFrameChange] = floor(self[v::image_index]) * degreesPerFrame;
  self[v::changedFrameDir] = 0;
}

inline void SpriteFrame(Instance& self) {
  FlameAnimation(self);
  // A sprite of one frame (or none) has no heading frames to choose from.
  if (self[v::image_number] > 1) HeadingFrame(self);
  if (self[v::outro]) {
    const Value step = self[v::roll_prog] < 0.5 ? -0.025 : 0.025;
    self[v::roll_prog] = clamp(self[v::roll_prog] + step, 0, 1);
  }
  self[v::img_index_use] = self[v::image_index] + 16 * smoothstep(0, 1, clamp(self[v::roll_prog], 0, 1));
}

// ---------------------------------------------------------------------------
// Engine smoke

inline void SmokeStrength(Instance& self) {
  const bool active = bool(self[v::smokeActive]);
  if (self[v::spawnSmoke] == 2 && active) {
    self[v::smokeT] = clamp(self[v::smokeT] + 0.15, 1, 2);
  } else if ((self[v::spawnSmoke] == 1 && active) || self[v::outro] || self[v::stalling]) {
    self[v::smokeT] = clamp(self[v::smokeT] + 0.15, 0, 1);
  } else if (self[v::spawnSmoke] == 2) {
    self[v::smokeT] = clamp(self[v::smokeT] - 0.3, 0, 2);
  } else {
    self[v::smokeT] = clamp(self[v::smokeT] - 0.15, 0, 1);
  }
}

inline void EngineSmoke(Instance& self) {
  SmokeStrength(self);
  if (!(self[v::smokeT] > 0) || !(random(1) - self[v::smokeT] * 2 <= 0)) return;
  if (self[v::disable_smoke_step]) {
    self[v::disable_smoke_step] = 0;
    return;
  }
  // The trail's particle type exists once the start-up has made it.
  const Value type = global[v::pt_thrusteff];
  if (!IsNumber(type) || !IsNumber(global[v::ps_thrusteff])) return;
  self[v::smokeAmount] = self[v::smokeT] < 1.75 ? 1 : 2;
  const Value reverse = self[v::direction] - 180;
  part_type_direction(type, reverse, reverse, 0, 0);
  const Value particleSpeed = min(abs(self[v::speed]), self[v::use_max_speed_thrust]) * global[v::thrust_spd] + 0.05;
  part_type_speed(type, particleSpeed, particleSpeed, global[v::thrust_fric], 0);
  const Value size = min(self[v::smokeT], 1) * 0.5 + 0.5;
  part_type_size(type, size * 0.01, size * 0.1, 0, 0);
  const Value tail = self[v::image_angle] - 180;
  part_trace(self[v::xprevious] + lengthdir_x(2, tail), self[v::yprevious] + lengthdir_y(2, tail),
             self[v::x] + lengthdir_x(2, tail), self[v::y] + lengthdir_y(2, tail), global[v::ps_thrusteff], type,
             self[v::smokeAmount], 1);
  part_type_size(type, 0.01, 0.1, 0, 0);
}

// ---------------------------------------------------------------------------
// Speed-line trails: a point at each wing tip each frame, aged along the
// trail (and carried with the scroll in side-scrolling missions).

inline void WingTrail(Instance& self, Slot points, Slot width, Slot offsets, double side, const Value& frame,
                      const Value& scroll) {
  self[v::sDir] = self[v::image_angle] + side;
  self[width] = lerp(self[width], self[offsets][frame], 0.225);
  self[points][0][0] = round(self[v::x]) + lengthdir_x(self[v::sl_forward], self[v::image_angle]) +
                       lengthdir_x(self[width], self[v::sDir]);
  self[points][0][1] = round(self[v::y]) + lengthdir_y(self[v::sl_forward], self[v::image_angle]) +
                       lengthdir_y(self[width], self[v::sDir]);
  for (int i = int(self[v::linecount].Real()) - 1; i >= 1; --i) {
    self[points][i][0] = self[points][i - 1][0] + scroll;
    self[points][i][1] = self[points][i - 1][1];
  }
}

inline void SpeedLines(Instance& self) {
  // A scroll controller that has not set its speed yet does not scroll.
  const Value scroll = instance_exists(ob_sys_scroll) ? Value(ob_sys_scroll[v::scroll_speed]) : Value(0);
  self[v::fake_speed] = IsNumber(scroll) ? scroll : Value(0);
  const Value frame = clamp(floor(self[v::img_index_use]) % 16, 0, 15);
  WingTrail(self, v::a_linelist, v::linew1, v::line_dist, -90, frame, self[v::fake_speed]);
  WingTrail(self, v::a_linelist2, v::linew2, v::line_dist2, 90, frame, self[v::fake_speed]);
}

// ---------------------------------------------------------------------------
// Per-frame books

inline bool SomethingGrazed() {
  const struct {
    Object object;
    double within;
  } near[] = {{ob_player_boomerang, 6}, {ob_blankcollision, 6}, {ob_enemy_papa, 6}, {ob_enemy0_bullet, 6},
              {ob_enemy1_rocket, 12},   {ob_boss_parent, 2},     {ob_bullet_papa, 6}};
  for (const auto& entry : near) {
    if (distance_to_object(entry.object) < entry.within) return true;
  }
  return false;
}

inline void Afterimages(Instance& self) {
  if (self[v::array_step] <= 0) {
    for (self[v::ii] = self[v::amount]; self[v::ii] >= 0; self[v::ii] -= 1) {
      for (int column = 0; column < 5; ++column) {
        self[v::draw_array][self[v::ii] + 1][column] = self[v::draw_array][self[v::ii]][column];
      }
    }
    self[v::draw_array][0][0] = self[v::image_index];
    self[v::draw_array][0][1] = self[v::x];
    self[v::draw_array][0][2] = self[v::y];
    self[v::draw_array][0][3] = self[v::image_angle];
    self[v::draw_array][0][4] = 1;
    self[v::array_step] = self[v::step];
  } else {
    self[v::array_step] -= 1;
  }
  for (self[v::ii] = 0; self[v::ii] < self[v::amount]; self[v::ii] += 1) {
    self[v::draw_array][self[v::ii]][4] -= 0.08;
  }
}

inline void FrameBooks(Instance& self) {
  if (self[v::roll_chain_cooldown] < self[v::roll_chain_max]) self[v::roll_chain_cooldown] += 0.005;
  if (self[v::firerateboost_cooldown] <= 0 && self[v::roll_mode] == 1 && self[v::nerability_mode] == 0) {
    if (SomethingGrazed()) {
      sc_firerate_boost();
    } else {
      self[v::roll_chain] = 0;
    }
  }
  if (self[v::firerateboost_cooldown] > 0) self[v::firerateboost_cooldown] -= 1;
  if (self[v::alpha_m] > 0) self[v::alpha_m] -= 0.01;
  Afterimages(self);
  const bool coasting = self[v::roll_mode] == 1 && self[v::aftrbrn_mode] == 0 && self[v::force_thrust] == 0;
  self[v::bank_aroll_multi] = coasting ? Value(self[v::bank_aroll_multi_ace] * 1.5) : Value(1);
  if (self[v::hit] == 0 && self[v::hit_lock] == 1) self[v::hit_lock] = 0;
  if (self[v::megaburst_clock] > 0) self[v::megaburst_clock] -= 1;
  if (self[v::megaburst_clock] > 0 && self[v::megaburst_clock] < 15) self[v::burst_type] = 344;
  if (self[v::spawn_dash_trail] == 1) {
    self[v::trailram] = instance_create(self[v::x], self[v::y], ob_player_dash_trail);
    self[v::trailram][v::image_angle] = self[v::image_angle];
    self[v::spawn_dash_trail] = 0;
  }
  self[v::stat_time_timer] += 1;
  if (self[v::stat_time_timer] > 60) {
    self[v::stat_time_timer] = 0;
    global[v::s_stat_charge_time_overall] += 1;
    if (self[v::minigun_reload_time] < self[v::minigun_reload_time_basic]) global[v::s_stat_charge_time_exact] += 1;
  }
}

}  // namespace game::jet
