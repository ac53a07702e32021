// Flight: the bullet keeps up with the jet, fades when asked, homes on the
// nearest enemy or boss ahead, grows to full size and loses most of its
// damage past a screen's width.
#include "game/objects/PlayerWeapons.h"

namespace {

using namespace game;

bool InsideView(const Value& x, const Value& y, double margin) {
  return x > global[v::xview] - margin && x < global[v::xview] + global[v::wview] + margin &&
         y > global[v::yview] - margin && y < global[v::yview] + global[v::hview] + margin;
}

void SearchTarget(Instance& self) {
  self[v::test_x] = self[v::x] + self[v::hspeed] * 8;
  self[v::test_y] = self[v::y] + self[v::vspeed] * 8;
  self[v::target1] = noone;
  self[v::target2] = noone;
  if (instance_exists(ob_boss_parent)) {
    self[v::target1] = instance_nearest(self[v::test_x], self[v::test_y], ob_boss_parent);
  }
  if (instance_exists(ob_enemy_papa)) {
    self[v::target2] = instance_nearest(self[v::test_x], self[v::test_y], ob_enemy_papa);
  }
  const bool boss = self[v::target1] != noone.number, enemy = self[v::target2] != noone.number;
  if (boss && !enemy) {
    self[v::homing_target] = self[v::target1];
  } else if (enemy && !boss) {
    self[v::homing_target] = self[v::target2];
  } else {
    self[v::pDist1] = 0;
    self[v::pDist2] = 0;
    if (boss) {
      self[v::pDist1] = point_distance(self[v::test_x], self[v::test_y], self[v::target1][v::x], self[v::target1][v::y]);
    }
    if (enemy) {
      self[v::pDist2] = point_distance(self[v::test_x], self[v::test_y], self[v::target2][v::x], self[v::target2][v::y]);
    }
    self[v::homing_target] = self[v::pDist1] < self[v::pDist2] ? self[v::target1] : self[v::target2];
  }
  self[v::target_timer] = 20;
}

void SteerToTarget(Instance& self) {
  Value target = self[v::homing_target];
  self[v::homx] = target[v::x];
  self[v::homy] = target[v::y];
  if (instance_exists(ob_boss_parent) && object_get_parent(target[v::object_index]) == ob_submarine.number) {
    self[v::homx] = target[v::x] + target[v::sprite_width] / 2;
    self[v::homy] = target[v::y] + target[v::sprite_height] / 2;
  }
  self[v::homxspd] = target[v::hspeed];
  self[v::homyspd] = target[v::vspeed];
  self[v::in_front] = 4 + point_distance(self[v::x], self[v::y], self[v::homx], self[v::homy]) / 35;
  self[v::hom_angdif] = angle_difference(
      self[v::direction], point_direction(self[v::x], self[v::y], self[v::homx] + self[v::homxspd] * self[v::in_front],
                                          self[v::homy] + self[v::homyspd] * self[v::in_front]));
  if (abs(self[v::hom_angdif]) < 17.5 * max(1, self[v::homing_mult] / 3) && InsideView(Value(self[v::homx]), Value(self[v::homy]), 32)) {
    Value turn = 0.24 * self[v::homing_mult];
    self[v::direction] -= clamp(self[v::hom_angdif], -turn, turn);
  }
}

}  // namespace

GAME_EVENT(ob_player_bullet, Step, 0) {
  self[v::in_dir] = 0.25;
  // Without a jet there is no motion to carry: the bullet flies on its own.
  Value jetSpeed = 0, jetDirection = 0;
  if (weapons::PlayerPresent()) {
    jetSpeed = ob_player[v::speed];
    jetDirection = ob_player[v::direction];
  }
  line(2); if (self[v::owner] != 0) {
    self[v::speed] = 4 * self[v::in_dir] + self[v::speed_mod];
  } else {
    self[v::speed] = jetSpeed * self[v::in_dir] + self[v::speed_mod];
  }
  line(3); if (self[v::x] >= global[v::xview] && self[v::x] <= global[v::xview] + global[v::wview] &&
               self[v::y] >= global[v::yview] && self[v::y] <= global[v::yview] + global[v::hview]) {
    self[v::x] += lengthdir_x(jetSpeed, jetDirection) * (1 - self[v::in_dir]);
    self[v::y] += lengthdir_y(jetSpeed, jetDirection) * (1 - self[v::in_dir]);
  }
  line(4); if (self[v::low_alpha] == 1) self[v::image_alpha] = max(self[v::image_alpha] - 0.02, 0.5);
  line(5); self[v::target_timer] -= 1;
  if (self[v::target_timer] < 0 && self[v::homing_mult] > 0) SearchTarget(self);
  line(6); if (self[v::homing_mult] > 0 && instance_exists(self[v::homing_target])) SteerToTarget(self);
  line(7); self[v::image_angle] = self[v::direction];
  line(8); if (self[v::image_xscale] < 1) self[v::image_xscale] = clamp(self[v::image_xscale] + 0.125, 0, 1);
  if (self[v::image_yscale] < 1) self[v::image_yscale] = clamp(self[v::image_yscale] + 0.125, 0, 1);
  line(9); if (self[v::dmg_decreased] == 0 &&
               point_distance(self[v::xstart], self[v::ystart], self[v::x], self[v::y]) > global[v::wview]) {
    self[v::dmg] = self[v::dmg] / 4;
    self[v::dmg_decreased] = 1;
  }
  line(10); if (self[v::disable_collision_timer] > 0) {
    self[v::disable_collision_timer] -= 1;
    self[v::mask_index] = 1277;
  } else {
    self[v::mask_index] = self[v::sprite_index];
  }
  line(11); if (self[v::sprite_by_lifetime] == 1) {
    self[v::image_index] =
        abs(1 - self[v::alarm][0] / self[v::lifetime]) * sprite_get_number(self[v::sprite_index]);
  }
}
