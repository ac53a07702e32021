// The weapon button: rocket slots that reload on their own, a tap that
// fires the secondary weapon, a hold that charges the special weapon and
// fires it on release, and the closing updates that follow in each frame.
#pragma once

#include <vector>

#include "game/objects/ob_player/JetCommon.h"
#include "game/objects/ob_player/Loadout.h"

namespace game::jet {

inline constexpr int kSlotReloaded = 107, kNoRocketClick = 44;



// ---------------------------------------------------------------------------
// Reload and charge input

inline bool WeaponButton(Edge edge) {
  if (MouseSteering()) {
    return edge == Edge::Held ? keyboard_check(global[v::key_weaponalt]) > 0.5
                              : keyboard_check_released(global[v::key_weaponalt]) > 0.5;
  }
  return Control(edge, global[v::key_weapon], global[v::pad_weapon]);
}

inline void ReloadRocketSlots(Instance& self) {
  self[v::rl_pitch_timer] += 1;
  if (self[v::rl_pitch_timer] > self[v::rl_pitch_timer_max]) self[v::rl_pitch] = 1;
  for (int i = 0; i < 4; ++i) {
    if (!(self[v::rocket_reload_timer][i] > 0)) continue;
    self[v::rocket_reload_timer][i] -= self[v::rocket_cooling_ratio] * self[v::rocket_cooling_mod];
    if (self[v::rocket_reload_timer][i] <= 0) {
      self[v::rocket_reload_timer][i] = 0;
      PlayOnce(kSlotReloaded, 1, 1, self[v::rl_pitch]);
      self[v::rl_pitch_timer] = 0;
      self[v::rl_pitch] += 0.1;
    }
  }
  if (self[v::rocket_cooldown] > 0) self[v::rocket_cooldown] -= 1;
}

inline void ChargedRelease(Instance& self, const Value& w) {
  if (self[v::charge_reload_timer] != 0) return;
  self[v::tip_weapon_charged] = 1;
  self[v::weapon_firesub] = 1;
  self[v::weapon_firemain] = 0;
  self[v::weapon_power] = self[v::weapon_holdtimer];
  self[v::charge_reload_timer] = floor(self[v::weapon_holdtimer] * self[v::weapon_reload_time][w]);
  self[v::charge_reload_timer] = max(self[v::weapon_power_max][w] / self[v::weapon_stages_max][w] *
                                         self[v::weapon_reload_time][w],
                                     self[v::charge_reload_timer]);
  self[v::charge_reload_timer_max] = self[v::charge_reload_timer];
  SetOnAll(ob_gameplay_gui, v::timer_ready, 0);
}

inline void ReadWeaponButton(Instance& self) {
  const Value w = SpecialWeapon();
  if (WeaponButton(Edge::Held)) {
    self[v::weapon_holdtimer] += self[v::weapon_holdtimer] <= self[v::weapon_threshold]
                                     ? Value(1)
                                     : Value(self[v::player_charge_mult] * 1);
  }
  if (self[v::final_cutscene]) self[v::weapon_holdtimer] = 0;
  self[v::weapon_input] = WeaponButton(Edge::Released) ? 1 : 0;
  if (self[v::final_cutscene]) self[v::weapon_input] = 0;
  self[v::weapon_holdtimer] = clamp(self[v::weapon_holdtimer], 0, WeaponEntry(self, v::weapon_power_max, w));
  if (w == kNoSpecialWeapon) {
    self[v::weapon_holdtimer] = clamp(self[v::weapon_holdtimer], 0, self[v::weapon_threshold]);
    if (self[v::weapon_holdtimer] == self[v::weapon_threshold]) self[v::weapon_false_timer] += 1;
  }
  if (!self[v::weapon_input]) return;
  self[v::tip_any_rocket] = 1;
  self[v::weapon_input] = 0;
  if (self[v::weapon_holdtimer] > self[v::weapon_threshold]) {
    ChargedRelease(self, w);
  } else if (self[v::weapon_false_timer] == 0) {
    self[v::tip_weapon] = 1;
    self[v::weapon_firemain] = 1;
    self[v::weapon_firesub] = 0;
  } else {
    self[v::weapon_false_timer] = 0;
  }
  self[v::weapon_holdtimer] = 0;
}

inline void FindRocketSlot(Instance& self) {
  for (int i = 0; i < 4; ++i) {
    if (self[v::rocket_reload_timer][i] == 0) {
      self[v::rocket_number] = i;
      self[v::rocket_avalable] = 1;
      return;
    }
  }
  if (!instance_exists(ob_gameplay_gui)) return;
  SetOnAll(ob_gameplay_gui, v::no_rocket_blink, 8);
  PlayOnce(kNoRocketClick, 1, 1, random_range(0.9, 1.1) * 0.5);
}

// ---------------------------------------------------------------------------
// Secondary weapon on a tap

inline void UseRocketSlot(Instance& self) {
  self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
  self[v::rocket_avalable] = 0;
  self[v::rocket_reload_timer][self[v::rocket_number]] = self[v::rocket_reload_timer_default];
}

inline Value LaunchAlongNose(Instance& self, Object projectile) {
  Value rocket = instance_create(self[v::x], self[v::y], projectile);
  self[v::rock] = rocket;
  rocket[v::direction] = self[v::image_angle];
  rocket[v::image_angle] = self[v::image_angle];
  return rocket;
}

inline void LaunchProximityCharges(Instance& self) {
  Instance& other = FrameOther();
  const struct {
    double offset, speedFactor;
  } charges[] = {{0, 1.8}, {5, 1.3}, {-5, 1.3}};
  for (const auto& charge : charges) {
    const Value rock = instance_create(self[v::x], self[v::y], ob_player_rocket_proxi);
    self[v::rock] = rock;
    rock[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
    rock[v::detonation_distance_mod] = self[v::proxy_range] * self[v::proxy_detonation_r];
    rock[v::aoe] = rock[v::aoe] * self[v::proxy_range];
    rock[v::direction] = self[v::image_angle] + charge.offset;
    rock[v::image_angle] = self[v::image_angle] + charge.offset;
    const Value angle = self[v::image_angle] + charge.offset;
    const Value launchSpeed = self[v::speed] * charge.speedFactor + 2;
    with (rock) motion_add(angle, launchSpeed);
    self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
  }
}

inline void FireRailgun(Instance& self) {
  Instance& other = FrameOther();
  self[v::rail] = instance_create(self[v::x], self[v::y], ob_player_railgun);
  self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
  with (ob_camera) {
    self[v::dash_lerp_mod] = self[v::dash_lerp_mod] * 0.5;
    self[v::dash_old_x] = self[v::x];
    self[v::dash_old_y] = self[v::y];
  }
  motion_add(self[v::image_angle] + 180, 4);
  sc_camera_set_shake(4, 16);
  NewFlash(self, 0, 0, 40, 20);
}

inline void FireSecondary(Instance& self) {
  self[v::weapon_firemain] = 0;
  if (self[v::rocket_avalable] == 0) return;
  self[v::tip_press_rocket] = 1;
  const Value kind = LoadoutEntry(v::secondary, -1, 0);
  if (kind == 0) {
    UseRocketSlot(self);
    const Value rock = LaunchAlongNose(self, ob_player_rocket);
    rock[v::angle_mod] = self[v::homing_angle_mod];
    self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
    PlayOnce(87, 1, 1, random_range(0.8, 1.0));
  } else if (kind == 1) {
    UseRocketSlot(self);
    const Value rock = instance_create(self[v::x], self[v::y], ob_player_rocket_alt);
    self[v::rock] = rock;
    rock[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
    rock[v::direction] = self[v::image_angle];
    rock[v::image_angle] = self[v::image_angle];
    rock[v::detonation_distance_mod] = self[v::unguided_range] * 3.5;
    rock[v::aoe] = rock[v::aoe] * self[v::unguided_range];
    rock[v::unguided_speed_mod] = self[v::unguided_speed_mod];
    self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
    PlayOnce(87, 1, 1, random_range(0.9, 1.1));
  } else if (kind == 2) {
    UseRocketSlot(self);
    LaunchProximityCharges(self);
    PlayOnce(25, 1, 1, random_range(0.9, 1.1));
  } else if (kind == 3) {
    UseRocketSlot(self);
    const Value rock = instance_create(self[v::x], self[v::y], ob_player_rocket_AP);
    self[v::rock] = rock;
    rock[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
    rock[v::direction] = self[v::image_angle];
    rock[v::image_angle] = self[v::image_angle];
    self[v::rocket_cooldown] = self[v::rocket_cooldown_default];
    PlayOnce(87, 1, 1, random_range(0.9, 1.1));
  } else if (kind == 4) {
    UseRocketSlot(self);
    FireRailgun(self);
    PlayOnce(26, 1, 1, random_range(0.8, 1.0));
  }
}

// ---------------------------------------------------------------------------
// Special weapon on a charged release

inline void FireLaserBeam(Instance& self, const Value& fraction) {
  NewFlash(self, 0, 0, 80, 4.375);
  const Value beam = instance_create(self[v::x], self[v::y], ob_player_beam);
  self[v::beam] = beam;
  beam[v::lvl] = clamp(round(fraction * self[v::weapon_stages_max][1]), 1, 3);
  const Value level = beam[v::lvl];
  beam[v::dmg] = level == 1 ? 60 : level == 2 ? 120 : 270;
  if (self[v::alt_super]) {
    for (int i = 0; i < 15; ++i) {
      const Value blast =
          instance_create(self[v::x] + lengthdir_x(80 * i, self[v::image_angle]) + irandom_range(-7, 7),
                          self[v::y] + lengthdir_y(80 * i, self[v::image_angle]) + irandom_range(-7, 7),
                          ob_beamexplosion);
      self[v::bm_exp] = blast;
      blast[v::alarm][0] = 20 + 2.5 * i + irandom_range(-1, 1);
      blast[v::dmg] = level * 35;
    }
    beam[v::dmg] = beam[v::dmg] / 2;
  }
  motion_add(self[v::image_angle], -26);
  self[v::start_control_t] = 0.1;
}

struct DroneRow {
  double direction;  // relative to the jet's direction for a lone drone
  int lifetime;
  int damage, hp, range;  // 0 keeps the drone's own
  int altDamage;
};

inline void FireDrones(Instance& self, const Value& fraction) {
  PlayOnce(182, 1, 0);
  self[v::weapon_firesub] = 0;
  self[v::drone_type] = floor((fraction + 0.2) * self[v::weapon_stages_max][3]);
  static const std::vector<DroneRow> kTypes[3] = {
      {{180, 300, 15, 60, 600, 10}},
      {{0, 480, 10, 45, 0, 8}, {180, 490, 10, 45, 0, 8}},
      {{90, 660, 0, 0, 0, 6}, {-32, 670, 0, 0, 0, 6}, {-148, 680, 0, 0, 0, 6}},
  };
  const int type = int(clamp(self[v::drone_type], 0, 2).Real());
  for (const DroneRow& row : kTypes[type]) {
    const Value drone = instance_create(self[v::x], self[v::y], ob_player_drone);
    self[v::drone] = drone;
    drone[v::direction] = type == 0 ? Value(self[v::direction] + row.direction) : Value(row.direction);
    drone[v::alarm][1] = row.lifetime;
    if (row.damage != 0) drone[v::damage] = row.damage;
    if (row.hp != 0) drone[v::hp] = row.hp;
    if (row.range != 0) drone[v::range] = row.range;
    if (self[v::alt_super]) {
      drone[v::alt_behaviour] = 1;
      drone[v::angle] = drone[v::direction];
      drone[v::damage] = row.altDamage;
    }
  }
  if (type == 0) {
    self[v::charge_reload_timer] = self[v::charge_reload_timer] + 200;
    self[v::charge_reload_timer_max] = self[v::charge_reload_timer];
  }
}

inline void FullChargeReload(Instance& self, const Value& w) {
  self[v::charge_reload_timer] = floor(self[v::weapon_power_max][3] * self[v::weapon_reload_time][w]);
  self[v::charge_reload_timer_max] = self[v::charge_reload_timer];
}

inline void ThrowBomb(Instance& self, const Value& w) {
  const Value bomb = instance_create(self[v::x], self[v::y], ob_player_bomb);
  self[v::bomb] = bomb;
  self[v::_add_spd] = 5 + 10 * self[v::weapon_power] / self[v::weapon_power_max][w];
  self[v::_x_spd] = self[v::hspeed] * 0.25 + lengthdir_x(self[v::_add_spd], self[v::image_angle]);
  self[v::_y_spd] = self[v::vspeed] * 0.25 + lengthdir_y(self[v::_add_spd], self[v::image_angle]);
  bomb[v::speed] = point_distance(0, 0, self[v::_x_spd], self[v::_y_spd]);
  bomb[v::direction] = point_direction(0, 0, self[v::_x_spd], self[v::_y_spd]);
  bomb[v::image_angle] = bomb[v::direction];
  if (self[v::alt_super] || CurrentMode() == kArcadeMode) bomb[v::alarm][0] = 45;
  FullChargeReload(self, w);
  PlayOnce(181, 1, 0);
}

inline void DeployShieldDrones(Instance& self, const Value& fraction) {
  ds_list_clear(self[v::shield_drone_list]);
  self[v::shield_drone_ang] = 0;
  self[v::shielddrone_angle] = 0;
  self[v::shielddrone_count] = round(fraction * self[v::weapon_stages_max][4]);
  // A weak charge may round to no drone at all; the spacing then must not
  // divide by zero.
  self[v::shielddrone_angle_step] = 360 / max(1, self[v::shielddrone_count]);
  self[v::drone_pitch] = 0.95;
  self[v::alarm][5] = 1;
}

inline void ShieldRingUpkeep(Instance& self) {
  const Value list = self[v::shield_drone_list];
  const Value n = ds_list_size(list);
  self[v::shield_drone_charge] = n / self[v::weapon_stages_max][4];
  self[v::shield_drone_dist] = 50 + 45 * self[v::shield_drone_charge];
  if (!(self[v::shielddrone_count] <= 0)) return;
  self[v::shield_drone_ang] = self[v::shield_drone_ang] + 5 - 2 * self[v::shield_drone_charge];
  if (!(n >= 1)) return;
  self[v::shield_drone_step] = 360 / n;
  for (self[v::j] = 0; self[v::j] < n; self[v::j] += 1) {
    const Value drone = ds_list_find_value(list, self[v::j]);
    if (instance_exists(drone)) drone[v::add_ang_target] = self[v::j] * self[v::shield_drone_step];
  }
}

inline void FireEmp(Instance& self, const Value& fraction, const Value& w) {
  const Value emp = instance_create(self[v::x], self[v::y], ob_player_emp);
  self[v::emp] = emp;
  self[v::emp_power] = floor(fraction * self[v::weapon_stages_max][w]);
  const Value power = self[v::emp_power];
  emp[v::dmg] = power <= 0 ? 30 : power == 1 ? 40 : 50;
  emp[v::aoe] = power <= 0 ? 800 : power == 1 ? 1200 : 1600;
  FullChargeReload(self, w);
}

inline void FireSpecial(Instance& self) {
  const Value w = SpecialWeapon();
  const bool fire = bool(self[v::weapon_firesub]);
  if (fire) self[v::tip_hold_rocket] = 1;
  const bool known = w >= 0 && w <= 5 && w == floor(w);
  if (fire && !known) {
    // A weapon this jet does not carry fires nothing; the request is dropped
    // so it does not linger into later frames.
    self[v::weapon_firesub] = 0;
    return;
  }
  const Value fraction = fire ? Value(self[v::weapon_power] / self[v::weapon_power_max][w]) : Value(0);
  if (fire && w == 0) {
    self[v::weapon_firesub] = 0;
    self[v::rocketswarm_count] = 2 + fraction * self[v::weapon_stages_max][0] * 2;
    self[v::alarm][2] = 1;
  }
  if (fire && w == 1) {
    self[v::weapon_firesub] = 0;
    FireLaserBeam(self, fraction);
  }
  if (w == 1 && self[v::sfx_laser_cutoff]) self[v::sfx_laser_cutoff] = 0;
  if (fire && w == 3) FireDrones(self, fraction);
  if (fire && w == 2) {
    self[v::weapon_firesub] = 0;
    ThrowBomb(self, w);
  }
  if (fire && w == 4) {
    self[v::weapon_firesub] = 0;
    DeployShieldDrones(self, fraction);
  }
  if (w == 4) ShieldRingUpkeep(self);
  if (fire && w == 5) {
    self[v::weapon_firesub] = 0;
    FireEmp(self, fraction, w);
  }
}

inline void WeaponPhase(Instance& self) {
  ReloadRocketSlots(self);
  ReadWeaponButton(self);
  if (self[v::weapon_firemain] && self[v::rocket_cooldown] == 0) {
    FindRocketSlot(self);
    FireSecondary(self);
  }
  FireSpecial(self);
}

}  // namespace game::jet
