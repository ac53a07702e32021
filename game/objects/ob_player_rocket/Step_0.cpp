// Flight: search a forward cone, resist hackers, follow countermeasures,
// steer once close, accelerate with a wiggle and keep the engine sound on.
#include "game/objects/PlayerRockets.h"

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

void Steer(Instance& self) {
  if (!instance_exists(self[v::target])) {
    self[v::target] = noone;
    return;
  }
  if (self[v::am] == 1) rockets::TurnTowardsTarget(self);
}

void AccelerateAndWiggle(Instance& self) {
  self[v::speed] = self[v::spd];
  self[v::direction] += self[v::angle_wiggle];
  rockets::WalkWiggle(self);
  if (self[v::spd] < self[v::spd_max]) self[v::spd] += self[v::spd_plus];
  self[v::spd_plus] += 0.1;
}

}  // namespace

GAME_EVENT(ob_player_rocket, Step, 0) {
  HoldOrSearch(self);
  line(2); rockets::ResistHacking(self);
  line(4); rockets::FollowCountermeasure(self);
  line(5); if (self[v::hack_retarget]) {
    if (instance_exists(ob_enemy_papa)) self[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
    if (instance_exists(ob_boss_parent)) self[v::target] = instance_nearest(self[v::x], self[v::y], ob_boss_parent);
  }
  line(6); Steer(self);
  line(7); AccelerateAndWiggle(self);
  line(8); self[v::image_angle] = self[v::direction];
  line(9); weapons::RunEngine(self);
}
