// The jet flying itself: the mission start (choice of start, countdown
// stages, launch, fade-in of control), the outro at mission end, and the
// closing updates of each frame (charge gauge and reload, charge sound,
// forced-roll reset, autopilot jet, arcade time).
#pragma once

#include "game/objects/ob_player/JetCommon.h"
#include "game/objects/ob_player/Loadout.h"

namespace game::jet {

inline constexpr int kRetryBannerSprite = 1277, kChargeReady = 108;

// ---------------------------------------------------------------------------
// Mission start

inline void DestroyInstance(const Value& id) {
  Instance& self = FrameSelf();
  Instance& other = FrameOther();
  if (instance_exists(id)) {
    with (id) instance_destroy();
  }
}

inline void ChooseStart(Instance& self) {
  Instance& other = FrameOther();
  const bool notArcade = CurrentMode() != kArcadeMode;
  if (self[v::room] == global[v::last_room] && notArcade) {
    self[v::burn_stage] = 1;
    self[v::started_stage] = 2;
    self[v::cam_compensate] = 0;
    self[v::y] = self[v::y_default_pos];
    SetOnAll(ob_started_gui, v::spr_one, kRetryBannerSprite);
    SetOnAll(ob_camera, v::offset, 1);
    with (ob_friendly_firstbosscutscene) {
      global[v::firstbossintrodeath] = 1;
      DestroyInstance(self[v::tf]);
      audio_emitter_free(self[v::sndem_thrust]);
      instance_destroy();
    }
  } else if (instance_exists(ob_boss_parent) && notArcade) {
    self[v::started_stage] = -1;
    const Value boss = global[v::boss_id];
    if (IsNumber(boss) && instance_exists(boss) && boss[v::boss_tag] == "twins") {
      self[v::cutscene_timer] = self[v::cutscene_twin_time];
      self[v::cutscene] = "twins";
      self[v::skip_countdown] = 1;
    }
    self[v::start_below] = 1;
  } else {
    self[v::started_stage] = 0;
    self[v::cam_compensate] *= 0.25;
    self[v::y] = self[v::y_default_pos];
    self[v::below_rotation] = 16;
  }
  self[v::cutscene_checked] = 1;
}

// The banner follows the stages; a room without a banner has nothing to show.
inline void ResetBanner() { SetOnAll(ob_started_gui, v::image_index, 0); }

inline void Launch(Instance& self) {
  self[v::started_stage] = 3;
  self[v::started_timer] = 0;
  self[v::started] = 1;
  if (audio_is_playing(kIntroEngine) > 0.5) {
    audio_sound_gain(kIntroEngine, 0, 200);
    self[v::intro_sound_countdown] = 12;
  }
  audio_sound_gain(kAfterburnerLoop, 0, 0);
  ResetBanner();
  motion_add(0, self[v::use_max_speed_thrust]);
}

inline void TwinsCutIn(Instance& self) {
  if (self[v::cutscene_timer] == self[v::cutscene_twin_time] - 1) {
    instance_create_depth(self[v::x], self[v::y], -100, ob_introlight);
  } else if (self[v::cutscene_timer] == 90) {
    if (global[v::acc_flashing]) instance_create(self[v::x], self[v::y], ob_flash);
    instance_create(self[v::x], self[v::y], ob_lensflare);
  }
  if (self[v::cutscene_timer] < 30) self[v::cutscene_timer] = 0;
}

inline bool CountStage(Instance& self, Slot length) {
  if (self[v::started_timer] < self[length]) {
    self[v::started_timer] += 1;
    return false;
  }
  return true;
}

inline void BeforeLaunch(Instance& self) {
  const bool dialogue = instance_exists(ob_inmission_dialogue);
  if ((self[v::burn_stage] == 0 || dialogue) && abs(self[v::y] - self[v::y_default_pos]) < 32) {
    self[v::ran] = random(360);
    Particles(global[v::ps_player_burn_start], self[v::x] - 30 + lengthdir_x(random(15), self[v::ran]),
                          self[v::y] + lengthdir_y(random(15), self[v::ran]), global[v::pt_player_burn_start], 1);
  }
  sc_camera_set_shake(0.9, 1);
  self[v::image_angle] = random_range(-1.5, 1.5);
  if (self[v::cutscene] == "twins") TwinsCutIn(self);
  if (dialogue) {
    self[v::starts_with_inmission] = 1;
  } else if (self[v::starts_with_inmission]) {
    self[v::starts_with_inmission] = 0;
    if (!instance_exists(ob_viewcrop_vs_system)) {
      self[v::started_stage] = 2;
      self[v::started_timer] = self[v::started_timer_max_final] + 1000;
    }
  }
  if (self[v::started_stage] == 0) {
    self[v::countdown_wait] -= 1;
    if (self[v::countdown_wait] < 0 && CountStage(self, v::started_timer_max)) {
      self[v::started_stage] = 1;
      self[v::started_timer] = 0;
      ResetBanner();
    }
  }
  if (self[v::started_stage] == 1 && CountStage(self, v::started_timer_max)) {
    self[v::started_stage] = 2;
    self[v::started_timer] = 0;
    ResetBanner();
  }
  if (self[v::started_stage] == 2 && self[v::starts_with_inmission] == 0 &&
      CountStage(self, v::started_timer_max_final)) {
    Launch(self);
  }
}

inline void ClimbToClouds(Instance& self);

inline void MissionStart(Instance& self) {
  if (self[v::cutscene_checked] == 0) ChooseStart(self);
  if (self[v::start_below] && self[v::started_stage] <= 2) {
    self[v::y] = lerp(self[v::y], self[v::y_default_pos], 0.05);
    self[v::cam_compensate] = self[v::y_default_pos] - self[v::y];
    self[v::below_rotation] = clamp(self[v::below_rotation] + 0.08, 0, 16);
  } else {
    self[v::cam_compensate] = lerp(self[v::cam_compensate], 0, 0.05);
  }
  if (self[v::burn_index] < 6) {
    self[v::burn_index] += 0.3;
  } else {
    self[v::burn_index] -= 6;
  }
  if (self[v::burn_stage] == 1) {
    if (self[v::burn_index_off] < 6 && !instance_exists(ob_inmission_dialogue)) {
      self[v::burn_index_off] += self[v::started] ? 0.25 : 0.1;
    }
    if (self[v::burn_index_off] >= 6) self[v::burn_stage] = 2;
  }
  if (self[v::started] == 0) {
    BeforeLaunch(self);
  } else if (self[v::started_stage] == 3 && CountStage(self, v::started_timer_max)) {
    self[v::started_stage] = 4;
    ResetBanner();
    if (global[v::current_mission_played] != 23) sc_play_sync_group();
  }
  if (self[v::intro_sound_countdown] >= 0) {
    self[v::intro_sound_countdown] -= 1;
    if (self[v::intro_sound_countdown] < 0) audio_stop_sound(kIntroEngine);
  }
  if (!self[v::flytoclouds] && self[v::started] == 1 && self[v::start_control_t] < 1) {
    self[v::start_control_t] = clamp(self[v::start_control_t] + 0.025, 0, 1);
  }
  ClimbToClouds(self);
}

// ---------------------------------------------------------------------------
// Climb to the clouds and the ending scene

inline void ClimbToClouds(Instance& self) {
  if (!self[v::flytoclouds]) return;
  self[v::start_control_t] = clamp(self[v::start_control_t] - 0.025, 0, 1);
  if (!self[v::final_cutscene]) self[v::speed] = lerp(self[v::speed], 6, 0.1);
  self[v::direction] -= angle_difference(self[v::direction], 90) / 25;
  const Value rate = self[v::max_bank_spd] * 1.2;
  self[v::image_angle] -= clamp(angle_difference(self[v::image_angle], self[v::direction]), -rate, rate);
}

inline void EndingScene(Instance& self) {
  if (self[v::finalscene_done] == 0) {
    self[v::l_img] = floor(self[v::image_index]);
    self[v::image_index] = min(self[v::image_index] + 0.3, 92.9);
    if (floor(self[v::image_index]) != self[v::l_img] && self[v::l_img] == 35) {
      audio_play_sound(kIgnitionSound, 0, false);
      audio_sound_pitch(kIgnitionSound, random_range(0.8, 1.2));
      audio_sound_gain(kIgnitionSound, global[v::sys_sfx_volume], 0);
      const Value flash = instance_create_depth(0, 0, -500, ob_flash);
      self[v::flash] = flash;
      flash[v::brightness] = 250;
      flash[v::blink_spd] = 5;
    }
    sc_camera_set_shake(1, 1);
  }
  audio_sound_gain(17, 0, 0);
  audio_sound_gain(10, 0, 0);
}

// ---------------------------------------------------------------------------
// Outro

inline void SteerTowards(Instance& self, const Value& target, double divisor, double rateFactor) {
  self[v::direction] -= angle_difference(self[v::direction], target) / divisor;
  const Value rate = self[v::max_bank_spd] * rateFactor;
  self[v::image_angle] -= clamp(angle_difference(self[v::image_angle], self[v::direction]), -rate, rate);
}

inline void Outro(Instance& self) {
  if (!self[v::outro]) return;
  self[v::mask_index] = kRetryBannerSprite;
  if (self[v::hp_finishlock] == 0) {
    global[v::player_hp_finished] = self[v::hp];
    self[v::hp_finishlock] = 1;
  }
  self[v::hp] = global[v::player_hp_max];
  const Value cx = __view_get(0, 0) + __view_get(2, 0) / 2;
  const Value cy = __view_get(1, 0) + __view_get(3, 0) / 2;
  if (point_distance(self[v::x], self[v::y], cx, cy) < __view_get(2, 0)) {
    self[v::speed] = lerp(self[v::speed], 6, 0.1);
    const bool left = self[v::hspeed] < 0;
    self[v::pDir] = point_direction(self[v::x], self[v::y], self[v::x] + (left ? -2000 : 2000), self[v::room_height] / 2);
    SteerTowards(self, self[v::pDir] + (left ? -10 : 10), 25, 1.2);
  } else {
    self[v::speed] *= 0.9;
    self[v::gravity] = 0;
  }
  audio_sound_gain(kAfterburnerLoop, 0, 300);
  self[v::aftrbrn_mode] = 0;
  global[v::show_gameplay_interface] = 0;
  self[v::outroTimer] -= 1;
}

// ---------------------------------------------------------------------------
// Ground stall: near the ground the jet pulls up by itself. A room without
// a ground has no line to stall against.

inline void GroundStall(Instance& self) {
  if (!self[v::stall_mod] || !self[v::started] || self[v::do_dash] == 1 || !instance_exists(ob_ground)) return;
  const Value ground = ob_ground[v::y];
  if (self[v::y] > ground - 125) {
    self[v::stalling] = 1;
  } else if (self[v::y] < ground - self[v::stall_limit] && self[v::stalling]) {
    self[v::stalling] = 0;
    audio_sound_gain(kEngineLoop, 0, 300);
  }
  if (!self[v::stalling]) return;
  self[v::speed] = lerp(self[v::speed], 7, 0.1);
  const bool left = self[v::hspeed] < 0;
  self[v::pDir] = point_direction(self[v::x], self[v::y], self[v::x] + (left ? -250 : 250), ground - 800);
  SteerTowards(self, self[v::pDir] + (left ? -10 : 10), 30, 2);
  audio_sound_gain(kAfterburnerLoop, 0, 300);
  audio_sound_gain(kEngineLoop, global[v::sys_sfx_volume], 300);
  self[v::aftrbrn_mode] = 0;
  self[v::force_thrust] = 0;
  self[v::snd_freefall_gain_mod] = 0;
  self[v::aftrbrn_overheat_cm] = 1;
}

// ---------------------------------------------------------------------------
// Closing updates

inline void ChargeGaugeAndReload(Instance& self, bool alive) {
  const Value w = SpecialWeapon();
  const Value powerMax = WeaponEntry(self, v::weapon_power_max, w);
  const Value frames = WeaponEntry(self, v::whud_frames_amount, w);
  self[v::whud_index] = powerMax != 0 ? Value(self[v::weapon_holdtimer] / powerMax * frames) : Value(0);
  if (self[v::weapon_holdtimer] == powerMax) self[v::whud_index] = frames;
  if (alive && self[v::charge_reload_timer] > 0) {
    self[v::charge_reload_timer] -= self[v::player_charge_reload_mult];
    if (self[v::charge_reload_timer] <= 0) {
      self[v::charge_reload_timer] = 0;
      PlayOnce(kChargeReady, 1);
    }
  }
  if (self[v::dead] == 0 && !self[v::outro] && self[v::weapon_holdtimer] >= self[v::weapon_threshold] &&
      self[v::charge_reload_timer] <= 0) {
    self[v::charge_pitch] = powerMax != 0 ? Value(self[v::weapon_holdtimer] / powerMax / 8) : Value(0);
    audio_sound_gain(20, global[v::sys_sfx_volume] * 0.8, 900);
    audio_sound_pitch(20, self[v::charge_pitch] + 1);
  } else {
    audio_sound_gain(20, 0, 50);
  }
}

inline void FollowAutopilot(Instance& self) {
  if (!instance_exists(ob_friendly_playerai)) return;
  self[v::nerability_mode] = 1;
  self[v::roll_mode] = 1;
  self[v::start_control_t] = 0;
  const Value px = ob_friendly_playerai[v::x], py = ob_friendly_playerai[v::y];
  if (self[v::started] < 1) {
    self[v::x] = px;
    self[v::y] = py;
  } else {
    self[v::x] = px + 128;
    self[v::y] = self[v::y] > 0 ? py - 128 : py + 128;
  }
  self[v::visible] = 0;
  self[v::image_angle] = ob_friendly_playerai[v::image_angle];
  self[v::direction] = ob_friendly_playerai[v::image_angle];
}

inline void RailgunAim(Instance& self) {
  self[v::draw_railgun_aim] = 0;
  // The aimed-at enemy may have been destroyed since it was chosen.
  if (!instance_exists(self[v::railgun_aim_id])) self[v::railgun_aim_id] = kNoInstance;
  if (LoadoutEntry(v::secondary, -1, 0) != 4 || !(self[v::precise_aim] || CurrentMode() == kArcadeMode)) return;
  self[v::r_aim_angle] += 2;
  self[v::_max_dist] = 2000;
  self[v::_angle] = self[v::image_angle];
  self[v::ld_x] = self[v::x] + lengthdir_x(2000, self[v::_angle]);
  self[v::ld_y] = self[v::y] + lengthdir_y(2000, self[v::_angle]);
  Value hit = collision_line_point(self[v::x], self[v::y], self[v::ld_x], self[v::ld_y], ob_enemy_papa, true, true);
  const Value target = hit[0];
  if (target == kNoInstance || !instance_exists(target)) return;
  self[v::obj_type] = target[v::object_index];
  const Value type = self[v::obj_type];
  if (type == ob_finalboss_sword.number || type == ob_qp_body.number || type == ob_qp_e_left.number) return;
  self[v::draw_railgun_aim] = 1;
  self[v::railgun_aim_id] = target;
  self[v::r_aim_x] = target[v::x] + lengthdir_x(self[v::aim_ahead_dist], target[v::image_angle]);
  self[v::r_aim_y] = target[v::y] + lengthdir_y(self[v::aim_ahead_dist], target[v::image_angle]);
}

inline void FlameThrowerLoop(Instance& self) {
  if (self[v::gun_type] != 1) return;
  if (!(audio_is_playing(31) > 0.5)) audio_play_sound(31, 1, true);
  self[v::ftwr_gain] = lerp(clamp(self[v::ftwr_gain], 0, 0.75), 0, 0.05);
  self[v::ftwr_pitch] = lerp(clamp(self[v::ftwr_pitch], 0.5, 1.2), 0.5, 0.04);
  audio_sound_gain(31, self[v::ftwr_gain] * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(31, self[v::ftwr_pitch]);
}

inline void ClosingUpdates(Instance& self) {
  const bool alive = self[v::dead] == 0 && !global[v::won] && !self[v::outro];
  ChargeGaugeAndReload(self, alive);
  if (self[v::dead] != 0 || global[v::won]) {
    for (int sound : {21, 22, 23}) {
      if (audio_is_playing(sound) > 0.5) audio_stop_sound(sound);
    }
  }
  self[v::roll_forced] = 0;
  if (self[v::hp] <= 11 && global[v::player_hp_max] >= 1) global[v::ai_health_bonus] = 1;
  FollowAutopilot(self);
  RailgunAim(self);
  if (self[v::dead] == 0 && self[v::started] == 1) global[v::arcade_timer_frames] += 1;
  FlameThrowerLoop(self);
}

}  // namespace game::jet
