// Flight: search a forward cone, resist hackers, follow countermeasures,
// steer once close, accelerate with a wiggle and keep the engine sound on.
#include "game/objects/PlayerWeapons.h"

namespace {

using namespace game;

// Adopts the nearest candidate of `family` inside the cone; answers whether
// it adopted one.
bool SearchFamily(Instance& self, const Object& family, bool aimAtSubmarineCentre) {
  bool adopted = false;
  for (Value i = 0; i < instance_number(family); i += 1) {
    self[v::target_test] = instance_find(family, i);
    Value test = self[v::target_test];
    if (point_in_triangle(test[v::x], test[v::y], self[v::x], self[v::y], self[v::cone_x1], self[v::cone_y1],
                          self[v::cone_x2], self[v::cone_y2]) &&
        (!instance_exists(self[v::target]) ||
         point_distance(test[v::x], test[v::y], self[v::x], self[v::y]) <
             point_distance(self[v::target][v::x], self[v::target][v::y], self[v::x], self[v::y]))) {
      self[v::target] = test;
      adopted = true;
      if (aimAtSubmarineCentre && object_get_parent(test[v::object_index]) == ob_submarine.number) {
        self[v::offx] = test[v::sprite_width] / 2;
        self[v::offy] = test[v::sprite_height] / 2;
      }
    }
  }
  return adopted;
}

void HoldOrSearch(Instance& self) {
  if (instance_exists(self[v::target]) && distance_to_object(self[v::target]) < 200) {
    if (self[v::angle_mod] > 0) self[v::am] = 1;
    return;
  }
  self[v::cone_x1] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_y1] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_x2] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] + self[v::search_cone]);
  self[v::cone_y2] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] + self[v::search_cone]);
  if (instance_exists(ob_enemy_papa)) SearchFamily(self, ob_enemy_papa, false);
  if (instance_exists(ob_boss_parent)) SearchFamily(self, ob_boss_parent, true);
  if (self[v::search_cone] < 50) self[v::search_cone] += 0.2;
}

// The enemy rocket that takes a hacked rocket's place flies on along the
// same path with the same trail.
void HandOverToEnemy(Instance& self, Instance& other) {
  global[v::hacked_rocket_num] += 1;
  self[v::dmg] = 0;
  self[v::should_explode] = 0;
  instance_destroy();
  self[v::rocket] = instance_create(self[v::x], self[v::y], ob_enemy1_rocket);
  Value rocket = self[v::rocket];
  rocket[v::direction] = self[v::direction];
  rocket[v::image_angle] = self[v::image_angle];
  rocket[v::hspeed] = self[v::hspeed];
  rocket[v::vspeed] = self[v::vspeed];
  rocket[v::sprite_index] = self[v::sprite_index];
  self[v::arr_h] = array_height_2d(self[v::ArrayTrail]);
  rocket[v::spd] = self[v::speed];
  for (Value i = 0; i < self[v::arr_h]; i += 1) {
    for (int column = 0; column < 3; ++column) rocket[v::ArrayTrail][i][column] = self[v::ArrayTrail][i][column];
  }
  (void)other;
}

void Steer(Instance& self) {
  if (!instance_exists(self[v::target])) {
    self[v::target] = noone;
    return;
  }
  if (self[v::am] != 1) return;
  self[v::target_x] = self[v::target][v::x] + self[v::offx];
  self[v::target_y] = self[v::target][v::y] + self[v::offy];
  Value dir = point_direction(self[v::x], self[v::y], self[v::target_x], self[v::target_y]);
  Value d = angle_difference(self[v::direction], dir);
  self[v::direction] += min(abs(d), 10) * -sign(d) * self[v::angle_mod] + self[v::angle_wiggle];
}

void AccelerateAndWiggle(Instance& self) {
  self[v::speed] = self[v::spd];
  self[v::direction] += self[v::angle_wiggle];
  if (self[v::aws] == 0) {
    if (self[v::angle_wiggle] < 5) self[v::angle_wiggle] += 1; else self[v::aws] = 1;
  }
  if (self[v::aws] == 1) {
    if (self[v::angle_wiggle] > -5) self[v::angle_wiggle] -= 1; else self[v::aws] = 0;
  }
  if (self[v::spd] < self[v::spd_max]) self[v::spd] += self[v::spd_plus];
  self[v::spd_plus] += 0.1;
}

}  // namespace

GAME_EVENT(ob_player_rocket, Step, 0) {
  HoldOrSearch(self);
  line(2); if (self[v::hacking] && !self[v::hacked]) self[v::hack_timer] -= 1;
  if (!self[v::hacking] && self[v::hack_timer] < self[v::hack_timer_default]) self[v::hack_timer] += 1;
  if (self[v::hack_timer] <= 0) self[v::hacked] = 1;
  line(3); if (self[v::hacked]) HandOverToEnemy(self, other);
  line(4); if (instance_exists(ob_enemy_countermeasure)) {
    self[v::close_flare] = instance_nearest(self[v::x], self[v::y], ob_enemy_countermeasure);
    if (distance_to_object(self[v::close_flare]) < 200) self[v::target] = self[v::close_flare];
    if (distance_to_object(self[v::close_flare]) < 10) {
      self[v::dmg] = self[v::dmg] / 2;
      instance_destroy();
    }
  }
  line(5); if (self[v::hack_retarget]) {
    if (instance_exists(ob_enemy_papa)) self[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
    if (instance_exists(ob_boss_parent)) self[v::target] = instance_nearest(self[v::x], self[v::y], ob_boss_parent);
  }
  line(6); Steer(self);
  line(7); AccelerateAndWiggle(self);
  line(8); self[v::image_angle] = self[v::direction];
  // A rocket that destroyed itself this step has freed its emitter.
  line(9); if (self[v::sndem_thrust] >= 0) {
    audio_emitter_gain(self[v::sndem_thrust], global[v::won] ? Value(0) : Value(global[v::sys_sfx_volume]));
    audio_emitter_position(self[v::sndem_thrust], self[v::x], self[v::y], 0);
    if (self[v::soundi] == 0) {
      audio_play_sound_on(self[v::sndem_thrust], self[v::snd_thrust], true, 1);
      self[v::soundi] = 1;
    }
  }
}
