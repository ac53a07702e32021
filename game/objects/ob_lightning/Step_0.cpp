// Search ahead of the jet (a first bolt) or around itself (a chained one)
// in the first three steps, run the pulse, strike when it arrives and chain
// on, and shake the shape.
#include "game/lang/Game.h"

namespace {

using namespace game;

// Instances this chain has struck are moved out of reach while the nearest
// candidates are looked up; submarine parts are looked up at their aim
// points.
void ShiftForSearch(Instance& self, Instance& other, double sign) {
  for (Value k = 0; k <= self[v::spread_num]; k += 1) {
    Value struck = self[v::spread_id][k];
    if (instance_exists(struck)) struck[v::y] += sign * 65536;
  }
  with (ob_submarine) {
    self[v::x] += sign * self[v::targeting_xoff];
    self[v::y] += sign * self[v::targeting_yoff];
  }
}

void TakeTarget(Instance& self, const Value& candidate) {
  self[v::search] = 0;
  self[v::target] = candidate;
  self[v::lightning_targ_xoff] = 0;
  self[v::lightning_targ_yoff] = 0;
  if (object_get_parent(candidate[v::object_index]) == ob_submarine.number) {
    self[v::lightning_targ_xoff] = candidate[v::targeting_xoff];
    self[v::lightning_targ_yoff] = candidate[v::targeting_yoff];
  }
  Value secondary = self[v::secondary_id];
  if (instance_exists(secondary)) {
    secondary[v::target] = self[v::target];
    secondary[v::lightning_targ_xoff] = self[v::lightning_targ_xoff];
    secondary[v::lightning_targ_yoff] = self[v::lightning_targ_yoff];
  }
  if (self[v::spread_num] >= 0) {
    self[v::ang_rand] = choose(-1, 1) * random(10);
    self[v::start_angle] = self[v::pdir] + self[v::ang_rand];
    if (instance_exists(secondary)) secondary[v::start_angle] = self[v::start_angle];
  } else {
    self[v::first_hit] = 1;
  }
}

void SearchOnce(Instance& self, Instance& other) {
  if (self[v::spread_num] < 0) {
    self[v::search_dist] += self[v::target_finder_increment];
    self[v::search_x] = ob_player[v::x] + lengthdir_x(self[v::search_dist], ob_player[v::image_angle]);
    self[v::search_y] = ob_player[v::y] + lengthdir_y(self[v::search_dist], ob_player[v::image_angle]);
  } else {
    self[v::search_x] = self[v::x];
    self[v::search_y] = self[v::y];
  }
  ShiftForSearch(self, other, 1);
  self[v::use_near] = noone;
  self[v::near_enemy] = instance_nearest(self[v::search_x], self[v::search_y], ob_enemy_papa);
  self[v::near_boss] = instance_nearest(self[v::search_x], self[v::search_y], ob_boss_parent);
  const bool enemy = instance_exists(self[v::near_enemy]), boss = instance_exists(self[v::near_boss]);
  if (enemy && boss) {
    Value enemyDist = point_distance(self[v::x], self[v::y], self[v::near_enemy][v::x], self[v::near_enemy][v::y]);
    Value bossDist = point_distance(self[v::x], self[v::y], self[v::near_boss][v::x], self[v::near_boss][v::y]);
    self[v::use_near] = enemyDist < bossDist ? Value(self[v::near_enemy]) : Value(self[v::near_boss]);
  } else if (enemy) {
    self[v::use_near] = self[v::near_enemy];
  } else if (boss) {
    self[v::use_near] = self[v::near_boss];
  }
  Value candidate = self[v::use_near];
  if (instance_exists(candidate) &&
      point_distance(self[v::x], self[v::y], candidate[v::x], candidate[v::y]) < self[v::target_max_dist]) {
    self[v::pdir] = point_direction(self[v::x], self[v::y], candidate[v::x], candidate[v::y]);
    if (abs(angle_difference(self[v::pdir], self[v::search_angle])) < self[v::target_max_dir]) {
      TakeTarget(self, candidate);
    }
  } else {
    self[v::search] = 0;
  }
  ShiftForSearch(self, other, -1);
  if (!(self[v::search_dist] < self[v::target_max_dist] && self[v::spread_num] < 0)) self[v::search] = 0;
}

void Search(Instance& self, Instance& other) {
  self[v::target_finder_frames] -= 1;
  if (!instance_exists(self[v::target])) {
    self[v::search] = 1;
    self[v::search_dist] = 0;
    while (self[v::search]) SearchOnce(self, other);
  }
  // A chained pair with nothing to strike goes quietly.
  if (self[v::spread_num] >= 0 && !instance_exists(self[v::target])) {
    if (instance_exists(self[v::secondary_id])) instance_destroy(self[v::secondary_id], false);
    instance_destroy(self.Number(), false);
  }
}

// The next pair leaves from the struck target and may not strike what this
// chain has struck.
void Chain(Instance& self, Instance& other) {
  self[v::spread_num] += 1;
  self[v::spread_id][self[v::spread_num]] = self[v::target];
  create_lightning(self[v::target]);
  for (Slot bolt : {v::in_sec, v::in_prim}) {
    with (self[bolt]) {
      self[v::dmg] = other[v::dmg_spread];
      self[v::dmg_spread] = other[v::dmg_spread];
      self[v::shuffle_amount] *= 0.5;
      self[v::player_offset] = 0;
      self[v::target_max_dir] = 180;
      self[v::spread_num] = other[v::spread_num];
      self[v::lightning_orig_xoff] = other[v::lightning_targ_xoff];
      self[v::lightning_orig_yoff] = other[v::lightning_targ_yoff];
      for (Value k = 0; k <= other[v::spread_num]; k += 1) self[v::spread_id][k] = other[v::spread_id][k];
    }
  }
  self[v::in_sec][v::lightning_points] = 3;
  self[v::in_prim][v::lightning_points] = 3;
}

void Strike(Instance& self, Instance& other) {
  self[v::has_hit] = 1;
  Value target = self[v::target];
  if (!instance_exists(target)) return;
  ob_system[v::reticle_timer] = 8;
  global[v::s_stat_shots_hit] += 1;
  self[v::shot_hit] = 1;
  self[v::sprite_index] = 40;
  self[v::x] = target[v::x] + self[v::lightning_targ_xoff];
  self[v::y] = target[v::y] + self[v::lightning_targ_yoff];
  if (self[v::spread_num] < self[v::spread_times] - 1) Chain(self, other);
}

}  // namespace

GAME_EVENT(ob_lightning, Step, 0) {
  if (self[v::target_finder] && self[v::target_finder_frames] > 0 && instance_exists(ob_player)) {
    Search(self, other);
    if (self.Get()->IsDestroyed()) return;
  }
  line(2); if (self[v::lightning_pulse] < 1 + self[v::trail_len]) {
    self[v::lightning_pulse] += 0.08;
  } else {
    instance_destroy();
  }
  line(3); if (self[v::primary] && !self[v::has_hit]) {
    if (self[v::lightning_pulse] >= 1) Strike(self, other);
  } else {
    self[v::sprite_index] = 1277;
  }
  line(4); self[v::lightning_t] = lerp(self[v::lightning_t], 1, 0.02 * self[v::lightning_spd]);
  self[v::lightning_t] += 0.03 * self[v::lightning_spd];
  if (self[v::lightning_t] > 0.99) {
    self[v::lightning_t] = 0;
    self[v::lightning_alpha] = 0;
    event_user(0);
  }
  line(5); self[v::_lerp] = min(0.5 * self[v::lightning_spd], 1);
  self[v::lightning_alpha] = lerp(self[v::lightning_alpha], 1, self[v::_lerp]);
}
