// ob_player, alarm 2: one rocket of the hive salvo every 4 steps while the
// count lasts; the launch side alternates.
#include "game/objects/ob_player/Loadout.h"

namespace {

using namespace game;

Value PowerStage(Instance& self) {
  const Value w = jet::SpecialWeapon();
  return self[v::weapon_power] / self[v::weapon_power_max][w] * self[v::weapon_stages_max][w];
}

void LaunchHiveRocket(Instance& self) {
  const bool weak = PowerStage(self) < 3;
  if (self[v::alt_super]) {
    const Value rock = instance_create(self[v::x], self[v::y], ob_player_rocket);
    self[v::rock] = rock;
    rock[v::direction] = self[v::image_angle] + random_range(-3, 3);
    rock[v::image_angle] = self[v::image_angle] + random_range(-3, 3);
    rock[v::angle_mod] = self[v::homing_angle_mod];
    rock[v::dmg] = 22;
    rock[v::damage_type] = "hive";
    if (weak) rock[v::dmg] = 18;
    return;
  }
  const Value rhiv = instance_create(self[v::x], self[v::y], ob_player_rhive);
  self[v::rhiv] = rhiv;
  if (weak) rhiv[v::dmg] = 18;
  // Rockets leave sideways, alternating, so they fan out across the nose.
  const Value side = self[v::hive_angle_forced] == 0 ? 90 : -90;
  rhiv[v::direction] = self[v::image_angle] + side + irandom_range(-15, 15);
  rhiv[v::image_angle] = self[v::image_angle];
  rhiv[v::velocity_x] = self[v::hspeed] * 0.6;
  rhiv[v::velocity_y] = self[v::vspeed] * 0.6;
  rhiv[v::spin_speed] = 30;
}

}  // namespace

GAME_EVENT(ob_player, Alarm, 2) {
  if (self[v::rocketswarm_count] > 0) {
    line(2); self[v::rocketswarm_count] -= 1;
    line(3); jet::PlayOnce(19, 1, 1, random_range(0.9, 1.1));
    line(4); LaunchHiveRocket(self);
    line(5); self[v::alarm][2] = 4;
  }
  line(6); self[v::hive_angle_forced] += 1;
  if (self[v::hive_angle_forced] > 1) self[v::hive_angle_forced] = 0;
}
