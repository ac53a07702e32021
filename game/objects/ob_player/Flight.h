// The player's flight controls, in the order the End Step runs them:
// thrust, the evasion roll or dash, the afterburner with its heat gauge and
// megaburst, and steering by bank keys, mouse or gamepad.
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

// ---------------------------------------------------------------------------
// Thrust

inline bool ThrustControl(Edge edge) { return Control(edge, global[v::key_thrust], global[v::pad_thrust]); }

inline void ForceRamp(Instance& self) {
  // The test comes before the addition: the force may pass the ceiling for
  // one frame and is set back in the next.
  if (self[v::force_thrust] < self[v::force_thrust_max]) {
    self[v::force_thrust] += self[v::thrust_boost] * self[v::use_accel];
  } else {
    self[v::force_thrust] = self[v::force_thrust_max];
  }
}

inline void PushAlongNose(Instance& self) {
  motion_add(self[v::image_angle], self[v::force_thrust] * self[v::thrust_boost] * self[v::use_accel]);
}

inline void EngineBurning(Instance& self, int smokeKind) {
  self[v::spawnSmoke] = smokeKind;
  self[v::smokeActive] = 1;
  if (self[v::snd_freefall_gain_mod] > 0) self[v::snd_freefall_gain_mod] -= 0.1;
}

inline void Thrust(Instance& self) {
  self[v::toggle_release_now] = 0;
  if (self[v::toggle_thrust_mode] && ThrustControl(Edge::Pressed)) {
    self[v::thrust_toggle] = !self[v::thrust_toggle];
    if (!self[v::thrust_toggle]) self[v::toggle_release_now] = 1;
  }
  const bool cutscene = bool(self[v::final_cutscene]);
  const bool thrusting =
      !cutscene && (self[v::thrust_toggle] || (!self[v::toggle_thrust_mode] && ThrustControl(Edge::Held)));
  if (thrusting) {
    self[v::tip_thrust] = 1;
    if (self[v::snd_thrust_soundlock] == 0 && self[v::aftrbrn_mode] == 0) {
      self[v::snd_thrust_soundlock] = 1;
      PlayOnce(kThrustIgnition, 1, 1, random_range(0.9, 1.1));
    }
    ForceRamp(self);
    if (self[v::aftrbrn_mode] == 0) PushAlongNose(self);
    EngineBurning(self, 1);
    audio_sound_gain(kEngineLoop, global[v::sys_sfx_volume], 300);
  }
  if (!cutscene && (self[v::toggle_release_now] || (!self[v::toggle_thrust_mode] && ThrustControl(Edge::Released)))) {
    self[v::force_thrust] = 0;
    self[v::snd_thrust_soundlock] = 0;
    audio_sound_gain(kEngineLoop, 0, 700);
  }
}

// ---------------------------------------------------------------------------
// Evasion roll and dash

inline void BufferRollInput(Instance& self) {
  if (self[v::roll_input] > -100) self[v::roll_input] -= 1;
  bool held, pressed;
  if (MouseSteering()) {
    held = mouse_check_button(kMouseRight) > 0.5;
    pressed = mouse_check_button_pressed(kMouseRight) > 0.5;
  } else {
    held = Control(Edge::Held, global[v::key_roll], global[v::pad_roll]);
    pressed = Control(Edge::Pressed, global[v::key_roll], global[v::pad_roll]);
  }
  if (held) {
    self[v::roll_input] = max(self[v::roll_input], self[v::roll_input_buffer_hold]);
    self[v::roll_was_forced] = 0;
  }
  if (pressed) {
    self[v::roll_input] = max(self[v::roll_input], self[v::roll_input_buffer_press]);
    self[v::roll_was_forced] = 0;
  }
  if (self[v::final_cutscene]) self[v::roll_input] = -1;
}

// What a roll and a dash both do when they start.
inline void BeginEvasion(Instance& self) {
  self[v::roll_input] = -1;
  self[v::tip_roll] = 1;
  self[v::roll_cooldown] = 1;
  self[v::roll_mode] = 1;
  global[v::s_stat_evasions] += 1;
}

inline void ShowRollSprite(Instance& self) {
  self[v::sprite_index] = self[v::sprite_roll];
  self[v::image_speed] = 0;
  self[v::roll_prog] = 0;
  self[v::roll_cooldown_time] = self[v::roll_cooldown_time_default];
}

inline void ArmRollAlarm(Instance& self, const Value& time) {
  if (self[v::rl] == 0) {
    self[v::alarm][0] = time;
    self[v::rl] = 1;
  }
}

inline bool NearMissWindowOpen(Instance& self) { return self[v::evade_popup_enabled] && self[v::evade_timer] > 0; }

inline void StartRoll(Instance& self) {
  BeginEvasion(self);
  ShowRollSprite(self);
  ArmRollAlarm(self, self[v::roll_time]);
  PlayOnce(kRollSound, 1);
  if (NearMissWindowOpen(self)) PlayOnce(kNearMissCue, 1);
  self[v::roll_was_forced] = self[v::roll_forced] ? 1 : 0;
}

inline void CarryOutDash(Instance& self) {
  move_contact_solid(self[v::image_angle], 160);
  sc_camera_set_shake(8, 8);
  PlayOnce(kDashSound, 1);
  self[v::spawn_dash_trail] = 1;
  self[v::max_speed] = self[v::use_max_speed_aftrbrn];
  motion_add(self[v::image_angle], self[v::use_max_speed_aftrbrn]);
  self[v::do_dash] = 0;
  // A dash never takes the jet below 128 pixels above the ground line; the
  // ground may be absent, and then there is no line to keep above.
  if (self[v::stall_mod] && instance_exists(ob_ground)) {
    self[v::_prev_y] = self[v::y];
    self[v::y] = min(self[v::y], ob_ground[v::y] - 128);
    if (self[v::y] != self[v::_prev_y]) self[v::speed] /= 3;
  }
  if (NearMissWindowOpen(self)) PlayOnce(kNearMissCue, 1);
}

inline void StartDash(Instance& self) {
  BeginEvasion(self);
  HitStop(10);
  SetOnAll(ob_camera, v::roomspeed_mod, 0.08);
  self[v::afterburn_dash_delay] = 3;
  NewFlash(self, 0, 0, 15, 45);
  Instance& other = FrameOther();
  with (ob_camera) {
    {
      self[v::dash_lerp_mod] = 0;
      self[v::dash_old_x] = self[v::x];
      self[v::dash_old_y] = self[v::y];
    }
  }
  self[v::boomram] = instance_create(self[v::x], self[v::y], ob_rammer_boom);
  self[v::boomram][v::image_angle] = self[v::image_angle];
  ShowRollSprite(self);
  ArmRollAlarm(self, self[v::roll_time_dash]);
  self[v::dash_invinci_timer] = self[v::roll_time_dash];
  self[v::do_dash] = 1;
}

inline void ChargeDashHeat(Instance& self) {
  if (self[v::afterburn_dash_delay] > -10) self[v::afterburn_dash_delay] -= 1;
  if (self[v::afterburn_dash_delay] != -1) return;
  const Value mod = self[v::aftrbrn_overheat_mod];
  self[v::gauge_amount] = global[v::current_mode_played] == 2 ? 60 * lerp(mod, 1, 0.5) * 1.25 : 60 * mod * 1.25;
  self[v::aftrbrn_overheat] += self[v::gauge_amount];
  self[v::aftrbrn_overheat] = min(self[v::aftrbrn_overheat], self[v::aftrbrn_overheat_max] + 1);
}

inline void RollCooldownAndProgress(Instance& self) {
  if (self[v::roll_cooldown] == 1) {
    if (self[v::roll_cooldown_time] > round(self[v::roll_chain])) {
      self[v::roll_cooldown_time] -= 1;
    } else {
      self[v::roll_cooldown] = 0;
      self[v::roll_cooldown_time] = self[v::roll_cooldown_time_default];
    }
  }
  if (self[v::roll_mode] != 1) return;
  if (self[v::dash_module] && !self[v::roll_was_forced]) {
    self[v::roll_prog] = 1;
  } else {
    self[v::roll_prog] = min(self[v::roll_prog] + 0.0312597686777118, 1);
  }
  if (self[v::roll_prog] >= 1 && self[v::rl] == 2) {
    self[v::roll_mode] = 0;
    self[v::sprite_index] = self[v::sprite_default];
    self[v::roll_prog] = 0;
    self[v::image_speed] = 0;
    self[v::rl] = 0;
  }
}

inline void RollAndDash(Instance& self) {
  BufferRollInput(self);
  const bool ready = self[v::roll_cooldown] == 0;
  if ((self[v::roll_input] > 0 && ready && !self[v::dash_module]) || (self[v::roll_forced] && ready)) {
    StartRoll(self);
  }
  if (self[v::do_dash] == 1) CarryOutDash(self);
  if (self[v::roll_input] > 0 && self[v::roll_mode] == 0 && self[v::roll_cooldown] == 0 && self[v::dash_module] &&
      self[v::aftrbrn_lock] == 0 && self[v::afterburn_dash_delay] < -1) {
    StartDash(self);
  }
  ChargeDashHeat(self);
  RollCooldownAndProgress(self);
}

// ---------------------------------------------------------------------------
// Afterburner

inline bool AfterburnerControl(Edge edge) { return Control(edge, global[v::key_aftrbrn], global[v::pad_aftrbrn]); }

inline void Megaburst(Instance& self) {
  self[v::burst_type] = 343;
  self[v::megaburst_clock] = 30;
  self[v::burst_ob] = instance_create(self[v::x], self[v::y], ob_player_megablasthitbox);
  self[v::burst_damage_speed_m] = clamp(self[v::speed] / 9, 0.9, 1.2);
  self[v::burst_ob][v::dmg] = self[v::burst_damage_mod] * self[v::burst_damage_speed_m];
  PlayOnce(kMegaburstSound, 1, 0, random_range(0.9, 1.1));
  global[v::glitch_blastshake_intensity] = 0.15;
  sc_camera_set_shake(6, 16);
  NewFlash(self, 0, 0, 10, 30);
}

inline void Ignite(Instance& self) {
  const Value motionDirection =
      point_direction(self[v::x], self[v::y], self[v::x] + self[v::hspeed], self[v::y] + self[v::vspeed]);
  if (abs(angle_difference(self[v::image_angle], motionDirection)) > 130 && self[v::speed] > 7.3 &&
      self[v::megaburst_clock] <= 0) {
    Megaburst(self);
  }
  self[v::aftrbrn_mode] = 1;
  self[v::thrust_boost] = self[v::max_thrust_boost_aftrbrn];
  audio_sound_gain(kAfterburnerLoop, global[v::sys_sfx_volume], 150);
  self[v::afterburn_boost] = 1;
  self[v::afterburn_img] = 0;
  self[v::hspeed] += lengthdir_x(1, self[v::image_angle]);
  self[v::vspeed] += lengthdir_y(1, self[v::image_angle]);
  self[v::max_speed] = self[v::use_max_speed_aftrbrn];
  if (self[v::burst_type] == 344) sc_camera_set_shake(4, 14);
  if (!(audio_is_playing(kMegaburstSound) > 0.5)) PlayOnce(kIgnitionSound, 1, 0, random_range(0.8, 1.2));
}

inline void Burn(Instance& self) {
  self[v::tip_afterburn] = 1;
  sc_camera_set_shake((1 - self[v::speed] / self[v::use_max_speed_aftrbrn] * 0.65) * 2.5, 1);
  self[v::aftrbrn_overheat] += self[v::aftrbrn_overheat_mod];
  self[v::aftrbrn_overheat_cm] = 0;
  if (self[v::aftrbrn_mode] == 0) Ignite(self);
  if (self[v::max_speed] < self[v::use_max_speed_aftrbrn]) {
    self[v::max_speed] = lerp(self[v::max_speed], self[v::use_max_speed_aftrbrn], 0.1);
  }
  ForceRamp(self);
  PushAlongNose(self);
  EngineBurning(self, 2);
}

inline void Overheat(Instance& self) {
  self[v::aftrbrn_overheat] = self[v::aftrbrn_overheat_max];
  self[v::aftrbrn_lock] = 1;
  if (self[v::snd_aft_soundlock] == 0) {
    self[v::snd_aft_soundlock] = 1;
    PlayOnce(kOverheatAlarm, 1, 0);
  }
  if (self[v::overheat_blast]) {
    self[v::emp] = instance_create(self[v::x], self[v::y], ob_player_emp);
    self[v::emp][v::dmg] = 50;
    self[v::emp][v::aoe] = 2000;
  }
}

inline void CoolGauge(Instance& self) {
  if (self[v::aftrbrn_lock] == 1) {
    audio_sound_gain(kAfterburnerLoop, 0, 300);
    self[v::snd_engine_idle_mult] = 0.5;
    self[v::aftrbrn_mode] = 0;
    self[v::aftrbrn_overheat_cm] = 1;
    if (self[v::aftrbrn_overheat] <= 0) {
      self[v::aftrbrn_lock] = 0;
      self[v::aftrbrn_overheat_cm] = 0;
      self[v::snd_aft_soundlock] = 0;
    }
  } else if (self[v::aftrbrn_mode] == 0) {
    self[v::aftrbrn_overheat_cm] = 1;
  }
  if (self[v::aftrbrn_overheat_cm] == 1 && self[v::aftrbrn_overheat] > 0) {
    self[v::aftrbrn_overheat] -= self[v::overheat_blast] ? 0.5 : 1;
  }
  if (self[v::aftrbrn_overheat] < 0) self[v::aftrbrn_overheat] = 0;
  self[v::aftrbrn_overheat_indexgui] = self[v::aftrbrn_overheat] / self[v::aftrbrn_overheat_max] * 15;
}

inline void Afterburner(Instance& self) {
  self[v::toggle_press_now] = 0;
  self[v::toggle_release_now] = 0;
  if (self[v::toggle_afterburn_mode] && AfterburnerControl(Edge::Pressed)) {
    self[v::afterburn_toggle] = !self[v::afterburn_toggle];
    if (self[v::afterburn_toggle]) {
      self[v::toggle_press_now] = 1;
    } else {
      self[v::toggle_release_now] = 1;
    }
  }
  const bool cutscene = bool(self[v::final_cutscene]);
  const bool demanded =
      !cutscene && (self[v::afterburn_toggle] || (!self[v::toggle_afterburn_mode] && AfterburnerControl(Edge::Held)));
  if (demanded && self[v::aftrbrn_overheat] < self[v::aftrbrn_overheat_max] && self[v::aftrbrn_lock] == 0) Burn(self);
  if (self[v::aftrbrn_overheat] >= self[v::aftrbrn_overheat_max] && self[v::aftrbrn_lock] == 0) Overheat(self);
  if (self[v::spreadshot]) self[v::mg_spreadshot_default] = self[v::tip_afterburn] ? 1 : 0;
  if (self[v::afterburn_toggle] && self[v::aftrbrn_lock] == 1) {
    self[v::afterburn_toggle] = 0;
    self[v::toggle_release_now] = 1;
  }
  if (!cutscene && (self[v::toggle_press_now] || (!self[v::toggle_afterburn_mode] && AfterburnerControl(Edge::Pressed)))) {
    audio_sound_gain(kAfterburnerLoop, global[v::sys_sfx_volume], 150);
    self[v::aftrbrn_overheat] += 8;
  }
  if (!cutscene &&
      (self[v::toggle_release_now] || (!self[v::toggle_afterburn_mode] && AfterburnerControl(Edge::Released)))) {
    audio_sound_gain(kAfterburnerLoop, 0, 300);
    self[v::force_thrust] = 0;
    self[v::aftrbrn_mode] = 0;
    self[v::aftrbrn_overheat_cm] = 1;
  }
  if (self[v::aftrbrn_mode] == 0) {
    if (self[v::max_speed] > self[v::use_max_speed_thrust]) {
      self[v::max_speed] = lerp(self[v::max_speed], self[v::use_max_speed_thrust], 0.01);
    }
    self[v::thrust_boost] = self[v::max_thrust_boost];
  }
  if (self[v::aftrbrn_overheat] >= self[v::aftrbrn_overheat_max]) {
    self[v::aftrbrn_mode] = 0;
    self[v::force_thrust] = 0;
  }
  CoolGauge(self);
}

// ---------------------------------------------------------------------------
// Steering

// Turns the nose towards `direction` by at most the turn rate, the shorter way.
inline void TurnTowards(Instance& self, const Value& direction) {
  self[v::image_angle] -= clamp(angle_difference(self[v::image_angle], direction), -self[v::bank_spd], self[v::bank_spd]);
}

inline void SteerWithMouse(Instance& self) {
  if (global[v::sys_mouse_relative] == 0) {
    self[v::mpdir] = point_direction(self[v::x], self[v::y], self[v::mouse_x], self[v::mouse_y]);
  } else if (global[v::sys_mouse_relative] == 1) {
    self[v::window_x_mid] = window_get_width() / 2;
    self[v::window_y_mid] = window_get_height() / 2;
    if (point_distance(self[v::window_x_mid], self[v::window_y_mid], window_mouse_get_x(), window_mouse_get_y()) > 75) {
      window_mouse_set(lerp(window_mouse_get_x(), self[v::window_x_mid], 0.1),
                       lerp(window_mouse_get_y(), self[v::window_y_mid], 0.1));
    }
    self[v::mpdir] = point_direction(self[v::window_x_mid], self[v::window_y_mid], window_mouse_get_x(),
                                     window_mouse_get_y());
    global[v::relative_mouse_dir] = self[v::mpdir];
  }
  TurnTowards(self, self[v::mpdir]);
}

inline void SteerWithPad(Instance& self) {
  const Value pad = global[v::gamepadID];
  if (global[v::sys_pad_banktype] == 0) {
    gamepad_set_axis_deadzone(pad, 0);
    const Value deadzone = global[v::sys_pad_deadzone];
    if (gamepad_axis_value(pad, gp_axislh) > deadzone || gamepad_button_check(pad, gp_padr) > 0.5) {
      self[v::amount] = abs(gamepad_axis_value(pad, gp_axislh));
      if (gamepad_button_check(pad, gp_padr) > 0.5) self[v::amount] = 1;
      self[v::image_angle] -= self[v::bank_spd] * self[v::amount];
    }
    if (gamepad_axis_value(pad, gp_axislh) < -deadzone || gamepad_button_check(pad, gp_padl) > 0.5) {
      self[v::amount] = abs(gamepad_axis_value(pad, gp_axislh));
      if (gamepad_button_check(pad, gp_padl) > 0.5) self[v::amount] = 1;
      self[v::image_angle] += self[v::bank_spd] * self[v::amount];
    }
  } else if (global[v::sys_pad_banktype] == 1) {
    gamepad_set_axis_deadzone(pad, global[v::sys_pad_deadzone]);
    self[v::h_point] = gamepad_axis_value(pad, gp_axislh);
    self[v::v_point] = gamepad_axis_value(pad, gp_axislv);
    if (global[v::sys_pad_invert]) self[v::v_point] *= -1;
    if (self[v::h_point] != 0 || self[v::v_point] != 0) {
      self[v::pdir] = point_direction(0, 0, self[v::h_point], self[v::v_point]);
      TurnTowards(self, self[v::pdir]);
    }
  }
}

inline void Steering(Instance& self) {
  if (self[v::kickback]) self[v::bank_kickback_mult] = self[v::fire_input] ? 0.75 : 1;
  const Value common = self[v::start_control_t] * self[v::bank_aroll_multi] * self[v::bank_kickback_mult];
  if (self[v::aftrbrn_mode] == 1) {
    self[v::bank_spd] = self[v::max_bank_spd_aftrbrn] * common * self[v::use_bank_spd_afterburn];
  } else {
    self[v::bank_spd] = self[v::max_bank_spd] * common * self[v::use_bank_spd];
  }
  if (global[v::controller] == "keyboard") {
    if (global[v::sys_key_banktype] == 0) {
      if (keyboard_check(global[v::key_bankleft]) > 0.5) self[v::image_angle] += self[v::bank_spd];
      if (keyboard_check(global[v::key_bankright]) > 0.5) self[v::image_angle] -= self[v::bank_spd];
    } else if (global[v::sys_key_banktype] == 1) {
      SteerWithMouse(self);
    }
  }
  if (global[v::controller] == "gamepad") SteerWithPad(self);
}

}  // namespace game::jet
