// The primary gun: the fire control (held or toggled), the shot cycle with
// its reload countdown, each bullet's set-up with the gun modules, recoil,
// the shot sound and the drift of the reload time with use.
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

inline constexpr int kBoostedBulletSprite = 8, kStormBulletSprite = 7, kOverchargedBulletSprite = 6;

inline void ReadFireInput(Instance& self) {
  self[v::_input] = 0;
  const bool mouse = MouseSteering();
  if (self[v::toggle_minigun_mode]) {
    const bool pressed = mouse ? mouse_check_button_pressed(kMouseLeft) > 0.5
                               : Control(Edge::Pressed, global[v::key_minigun], global[v::pad_minigun]);
    if (pressed) self[v::minigun_toggle] = !self[v::minigun_toggle];
    self[v::_input] = self[v::minigun_toggle];
  } else {
    const bool held = mouse ? mouse_check_button(kMouseLeft) > 0.5
                            : Control(Edge::Held, global[v::key_minigun], global[v::pad_minigun]);
    if (held) self[v::_input] = 1;
  }
  self[v::fire_input] = self[v::_input];
  if (self[v::final_cutscene]) self[v::fire_input] = 0;
}

inline bool GunBoosted(Instance& self) {
  return ceil(self[v::minigun_reload_time]) + 0.01 < self[v::minigun_reload_time_basic];
}

inline void KnockbackStreaks(Instance& self) {
  motion_add(self[v::image_angle], -0.25);
  self[v::knock_x] = lengthdir_x(10, self[v::image_angle]);
  self[v::knock_y] = lengthdir_y(10, self[v::image_angle]);
  if (random(100) >= 75) return;
  for (int side : {-1, 1}) {
    self[v::knock_dir] = random_range(-5, 5) + 40;
    self[v::knock_len] = random_range(-10, 10) + 80;
    const Value a = self[v::image_angle] + self[v::knock_dir] * side;
    self[v::knock] = instance_create_depth(self[v::x] + self[v::knock_x] + lengthdir_x(self[v::knock_len], a),
                                           self[v::y] + self[v::knock_y] + lengthdir_y(self[v::knock_len], a),
                                           self[v::depth] - 1, ob_knockback_effect);
    const Value knock = self[v::knock];
    knock[v::dir] = a;
    knock[v::speed] = self[v::speed];
    knock[v::direction] = self[v::direction];
    knock[v::dist1] = self[v::knock_len];
    knock[v::dist2] = self[v::knock_len];
  }
}

inline bool EnemyProjectileNear(Instance& self) {
  for (Object threat : {ob_enemy_bigrocket, ob_enemy_laserbeam, ob_enemy_rocket_papa, ob_enemy0_bullet,
                        ob_armada_cannon_laser, ob_armada_cannon_laser_add, ob_armada_cannon_laser_rage_add,
                        ob_enemy_bigrocket_quad}) {
    if (instance_exists(threat) && distance_to_object(threat) <= self[v::storm_distance]) return true;
  }
  return false;
}

inline Value NewBullet(Instance& self) {
  Value bullet = instance_create(self[v::x] + self[v::hspeed] / 6, self[v::y] + self[v::vspeed] / 6, ob_player_bullet);
  self[v::mg_bullet] = bullet;
  bullet[v::speed_mod] = self[v::minigun_bullet_speed];
  return bullet;
}

inline void SpreadShot(Instance& self) {
  self[v::mg_spreadshot_shots] -= 1;
  if (self[v::mg_spreadshot_shots] > 0) return;
  self[v::mg_spreadshot_shots] = self[v::mg_spreadshot_default];
  for (int side : {1, -1}) {
    const Value bullet = NewBullet(self);
    bullet[v::dmg] = self[v::minigun_damage] * 0.5;
    bullet[v::direction] = self[v::image_angle] + random_range(-1, 1) + 12 * side;
    global[v::s_stat_shots_fired] += 1;
  }
}

// ---------------------------------------------------------------------------
// Gun types 1 to 3: the bullet becomes a flame, or gives way to a beam or a
// pair of lightning bolts.

inline constexpr int kFlameSprite = 321;

// Removes a bullet without its destroy event: it never hit anything.
inline void RemoveQuietly(const Value& bullet) {
  static const int32_t index = DirectBuiltinIndex("instance_destroy");
  ScriptValue result = MakeRealValue(0);
  ScriptValue arguments[2] = {MakeRealValue(bullet.Real()), MakeBoolValue(false)};
  ScriptValue* pointers[2] = {&arguments[0], &arguments[1]};
  const RunningInstances frame = Running();
  CallBuiltin(frame.self, frame.other, result, 2, index, pointers);
  FreeValue(result);
}

inline void MakeFlame(const Value& flame) {
  flame[v::flame_thrower] = 1;
  flame[v::homing_mult] = 0;
  flame[v::sprite_index] = kFlameSprite;
  flame[v::gravity] = -0.35;
  flame[v::friction] = 0.05;
  flame[v::sprite_by_lifetime] = 1;
}

inline void SideFlame(Instance& self, const Value& main, Slot slot, double side) {
  const Value flame =
      instance_create(self[v::x] + self[v::hspeed] / 6, self[v::y] + self[v::vspeed] / 6, ob_player_bullet);
  self[slot] = flame;
  MakeFlame(flame);
  flame[v::image_index] = 1;
  flame[v::lifetime] = random_range(-4, 6) + 28;
  flame[v::alarm][0] = main[v::lifetime];
  flame[v::speed_mod] = self[v::minigun_bullet_speed] * random_range(0.6, 1.1);
  flame[v::dmg] = main[v::dmg] * 0.75;
  flame[v::create_impact] = 0;
  flame[v::direction] = self[v::image_angle] + random_range(-6, 6) + side;
}

inline bool SpreadShotDue(Instance& self) {
  if (self[v::mg_spreadshot_default] == 0) return false;
  self[v::mg_spreadshot_shots] -= 1;
  if (self[v::mg_spreadshot_shots] > 0) return false;
  self[v::mg_spreadshot_shots] = self[v::mg_spreadshot_default];
  return true;
}

inline void FlameThrower(Instance& self, const Value& bullet) {
  global[v::s_stat_shots_fired] += 1;
  MakeFlame(bullet);
  bullet[v::lifetime] = random_range(-4, 6) + 28;
  bullet[v::alarm][0] = bullet[v::lifetime];
  bullet[v::speed_mod] = self[v::minigun_bullet_speed] * random_range(0.6, 1.1);
  bullet[v::dmg] = bullet[v::dmg] / 2.75;
  bullet[v::create_impact] = 0;
  bullet[v::direction] = self[v::image_angle] + random_range(-6, 6);
  if (self[v::repeat_counter] != 1 || self[v::mg_spreadshot_default] == 0) return;
  self[v::mg_spreadshot_shots] -= 1;
  if (self[v::mg_spreadshot_shots] > 0) return;
  const int repeats = int(floor(self[v::gun_repeat][self[v::gun_type]]).Real());
  for (int n = 0; n < repeats; ++n) {
    self[v::mg_spreadshot_shots] = self[v::mg_spreadshot_default];
    global[v::s_stat_shots_fired] += 2;
    SideFlame(self, bullet, v::mg_bullet1, -30);
    SideFlame(self, bullet, v::mg_bullet2, 30);
  }
}

// A beam (gun type 2) or a bolt pair (gun type 3) in place of the bullet,
// scaled by the minigun's damage upgrades; a spread shot adds two more at
// reduced damage.
inline void AltWeaponShot(Instance& self, const Value& bullet, bool laser) {
  global[v::s_stat_shots_fired] += 1;
  RemoveQuietly(bullet);
  global[v::alt_weapon_damage] = self[v::minigun_damage] / self[v::start_minigun_damage];
  const auto fire = [&] {
    if (laser) {
      self[v::laser_alt] = instance_create(self[v::x], self[v::y], ob_laser_alt);
      self[v::laser_alt][v::parent] = self[v::id];
    } else {
      create_lightning(self[v::id]);
    }
  };
  fire();
  if (SpreadShotDue(self)) {
    global[v::s_stat_shots_fired] += 2;
    global[v::alt_weapon_damage] *= 0.75;
    const double spread = laser ? 6 : 60;
    for (double angle : {-spread, spread}) {
      global[v::alt_weapon_angle] = angle;
      fire();
    }
    global[v::alt_weapon_angle] = 0;
  }
  global[v::alt_weapon_damage] = 1;
  if (laser) motion_add(self[v::image_angle] - 180, 0.4);
}

inline void GunTypeShot(Instance& self, const Value& bullet) {
  const Value type = self[v::gun_type];
  if (type == 1) FlameThrower(self, bullet);
  if (type == 2) AltWeaponShot(self, bullet, true);
  if (type == 3) AltWeaponShot(self, bullet, false);
}

inline void ShotSound(Instance& self) {
  self[v::short_s_random] = choose(5, 7, 6, 8, 9);
  self[v::short_s_pitch] = random_range(0.95, 1.05);
  const Value type = self[v::gun_type];
  if (type == 1) {
    self[v::short_s_random] = kNoInstance;
    self[v::ftwr_pitch] += 0.05;
    self[v::ftwr_gain] += 0.2;
  } else if (type == 2) {
    self[v::short_s_random] = choose(32, 33, 27);
    self[v::short_s_pitch] = random_range(0.8, 0.9);
  } else if (type == 3) {
    self[v::short_s_random] = choose(28, 29, 30);
    self[v::short_s_pitch] = random_range(2, 2.2);
  }
  if (self[v::short_s_random] == kNoInstance) return;
  const Value sound = self[v::short_s_random];
  audio_play_sound(sound, 0, false);
  audio_sound_gain(sound, global[v::sys_sfx_volume] * 0.7, 0);
  audio_sound_pitch(sound, self[v::short_s_pitch]);
  if (self[v::rodammo]) audio_sound_pitch(sound, random_range(0.7, 0.9));
}

inline void FireBullet(Instance& self) {
  self[v::repeat_counter] += 1;
  const bool boosted = GunBoosted(self);
  if (self[v::fire_kick] == 0 && (boosted || self[v::kickback])) {
    self[v::fire_kick] = 1;
    sc_camera_set_shake(7, 10);
  }
  const bool pointsUp = self[v::image_angle] > 15 && self[v::image_angle] < 165;
  if (self[v::mf_can] == 1 && !pointsUp) {
    motion_add(self[v::image_angle] - 180, self[v::minigun_force]);
    self[v::mf_can] = 0;
  }
  global[v::s_stat_shots_fired] += 1;
  self[v::tip_shoot] = 1;
  const Value bullet = NewBullet(self);
  if (self[v::kickback]) KnockbackStreaks(self);
  if (boosted) bullet[v::sprite_index] = kBoostedBulletSprite;
  bullet[v::direction] = self[v::image_angle] + random_range(-1, 1);
  if (self[v::rodammo] || self[v::kickback]) {
    bullet[v::direction] = self[v::image_angle] + random_range(-self[v::minigun_spread], self[v::minigun_spread]);
  }
  bullet[v::dmg] = self[v::minigun_damage];
  bullet[v::image_index] = 1;
  bullet[v::lifetime] = self[v::minigun_lifetime] + irandom_range(-2, 2);
  bullet[v::alarm][0] = bullet[v::lifetime];
  self[v::minigun_reload] = 0;
  if (self[v::stormeye]) {
    self[v::storm_active] = EnemyProjectileNear(self) ? 1 : 0;
    if (self[v::storm_active] == 1) {
      bullet[v::sprite_index] = kStormBulletSprite;
      bullet[v::dmg] *= 1.2;
    }
  }
  self[v::overcharge_t] = 0;
  if (self[v::overcharge_num] > 0) {
    self[v::overcharge_num] -= 1;
    bullet[v::sprite_index] = kOverchargedBulletSprite;
    bullet[v::dmg] *= 2.5;
  }
  if (self[v::gun_type] == 0 && self[v::mg_spreadshot_default] != 0) SpreadShot(self);
  GunTypeShot(self, bullet);
  if (self[v::repeat_counter] == 1) ShotSound(self);
  self[v::mgt] = round(self[v::use_minigun_reload_time]);
  self[v::hspeed] += lengthdir_x(0.1, self[v::image_angle] - 180);
  self[v::vspeed] += lengthdir_y(0.1, self[v::image_angle] - 180);
  const Value basic = self[v::minigun_reload_time_basic];
  if (self[v::minigun_reload_time] < basic) {
    self[v::minigun_reload_time] += 0.05 * self[v::minigun_degrad_rate];
  } else if (self[v::minigun_reload_time] < basic * 1.25) {
    self[v::minigun_reload_time] += 0.0125 * self[v::minigun_degrad_rate];
  }
}

inline void PrimaryGun(Instance& self) {
  ReadFireInput(self);
  if (self[v::fire_input] && self[v::minigun_reload] == 1) {
    self[v::repeat_counter] = 0;
    const int bullets = int(floor(self[v::gun_repeat][self[v::gun_type]]).Real());
    for (int n = 0; n < bullets; ++n) FireBullet(self);
  }
  if (!self[v::fire_input]) self[v::fire_kick] = 0;
  if (self[v::mgt] <= 0) {
    self[v::mgt] = 0;
    self[v::minigun_reload] = 1;
    self[v::mf_can] = 1;
  } else {
    self[v::mgt] -= 1;
  }
  const Value basic = self[v::minigun_reload_time_basic];
  if (self[v::minigun_reload_time] > basic && self[v::fire_input] == 0) self[v::minigun_reload_time] -= 0.1;
  if (self[v::minigun_reload_time] < basic) self[v::minigun_reload_time] += 0.001;
}

}  // namespace game::jet
