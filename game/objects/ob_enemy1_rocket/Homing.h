// The enemy homing rocket's End Step in its parts: targeting, speed factor,
// hack, contact with the player, launch drop or steering, weave, danger
// warning and the near-rocket count.
#pragma once

#include "game/lang/Game.h"

namespace game::rocket {

// The player's flares draw every rocket; without them the player's jet is
// the target, and with neither there is nothing to steer at.
inline void PickTarget(Instance& self) {
  if (instance_exists(ob_mod_flare_target)) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], ob_mod_flare_target);
  } else if (instance_exists(ob_player)) {
    self[v::target] = ob_player[v::id];
  } else {
    self[v::target] = noone;
  }
}

// Off-screen and closing head-on, the rocket slows to give the player time.
inline void EaseSpeedFactor(Instance& self) {
  const Value r = point_distance(self[v::hspeed], self[v::vspeed], ob_player[v::hspeed], ob_player[v::vspeed]);
  self[v::speed_lock_init] = clamp(abs(20 - r) * 0.0625, 0.7, 1);
  if (point_in_rectangle(self[v::x], self[v::y], global[v::xview], global[v::yview], global[v::xview] + global[v::wview],
                         global[v::yview] + global[v::hview])) {
    self[v::speed_lock_init] = 1;
  }
  self[v::speed_lock] = lerp(self[v::speed_lock], self[v::speed_lock_init], 0.2);
}

inline void RunHack(Instance& self) {
  if (self[v::target] == ob_player[v::id] && ob_player[v::hack_rockets] == 1 &&
      distance_to_object(self[v::target]) < 60) {
    self[v::hacking] = 1;
  }
  if (self[v::hacking] && !self[v::hacked]) self[v::hack_timer] -= 2;
  if (!self[v::hacking] && self[v::hack_timer] < self[v::hack_timer_default]) self[v::hack_timer] += 1;
  if (self[v::hack_timer] <= 0) self[v::hacked] = 1;
}

// A finished hack: the rocket goes quietly and a player rocket flies on
// along its path with its trail.
inline void ConvertToPlayerRocket(Instance& self) {
  self[v::dmg] = 0;
  self[v::dead_by_player] = 1;
  instance_destroy();
  self[v::rocket] = instance_create(self[v::x], self[v::y], ob_player_rocket);
  Value rocket = self[v::rocket];
  rocket[v::direction] = self[v::direction];
  rocket[v::image_angle] = self[v::image_angle];
  rocket[v::hspeed] = self[v::hspeed];
  rocket[v::vspeed] = self[v::vspeed];
  rocket[v::sprite_index] = self[v::sprite_index];
  rocket[v::hack_retarget] = 1;
  rocket[v::dmg] = 60;
  self[v::arr_h] = array_height_2d(self[v::ArrayTrail]);
  rocket[v::spd] = self[v::speed];
  for (self[v::i] = 0; self[v::i] < self[v::arr_h]; self[v::i] += 1) {
    for (int column = 0; column < 3; ++column) {
      rocket[v::ArrayTrail][self[v::i]][column] = self[v::ArrayTrail][self[v::i]][column];
    }
  }
}

// Contact with the player's jet, decided by distance: a hit unless the jet
// rolls (perhaps forced by the assist) or cannot be hurt.
inline void TouchPlayer(Instance& self) {
  Value player = ob_player[v::id];
  if (self[v::hacking] && player[v::roll_mode] == 1) self[v::hacked] = 1;
  if (global[v::autoroll] && player[v::roll_cooldown] == 0 && player[v::aftrbrn_mode] == 1) {
    player[v::roll_forced] = 1;
    player[v::roll_mode] = 1;
  }
  if (player[v::roll_mode] == 0 && player[v::nerability_mode] == 0) {
    instance_destroy();
    if (global[v::debug_collectstats] == 1) sc_debug_registerhit(1);
    return;
  }
  self[v::dead_trigger] = 1;
  self[v::speed] = self[v::spd] * self[v::speed_lock];
  self[v::aoe] = 0.1;
  if (global[v::debug_collectstats] == 1 && !self[v::debug_lockevade]) sc_debug_registerhit(2);
}

inline void LockOnAndTouch(Instance& self) {
  if (!(distance_to_object(self[v::target]) < 900 && self[v::angle_mod] > 0 && instance_exists(self[v::target]))) return;
  self[v::am] = 1;
  if (distance_to_object(self[v::target]) < 60) self[v::dead_chance] += 1;
  if (instance_exists(ob_player) && distance_to_object(ob_player) < 5) TouchPlayer(self);
}

inline void DropOrSteer(Instance& self) {
  self[v::wing_timer] -= 1;
  if (self[v::wing_timer] >= 0) {
    if (self[v::direction] > 90 && self[v::direction] < 270) {
      self[v::direction] += 0.5;
    } else {
      self[v::direction] -= 0.5;
    }
    if (self[v::wing_timer] == 0) self[v::spd_max] = 6;
    return;
  }
  if (!(self[v::am] == 1 && instance_exists(self[v::target]) && self[v::dead_trigger] == 0 &&
        self[v::dead_chance] < self[v::dead_chance_max])) {
    return;
  }
  self[v::target_x] = self[v::target][v::x];
  self[v::target_y] = self[v::target][v::y];
  Value bearing = point_direction(self[v::x], self[v::y], self[v::target_x], self[v::target_y]);
  // A flare pulls the rocket toward the bearing mirrored about the horizon.
  if (self[v::target] != ob_player[v::id]) bearing = -bearing;
  const Value d = angle_difference(self[v::direction], bearing);
  self[v::direction] += min(abs(d), 10) * (-sign(d)) * self[v::angle_mod] + self[v::angle_wiggle];
}

inline void Weave(Instance& self) {
  if (self[v::aws] == 0) {
    if (self[v::angle_wiggle] < self[v::angle_wiggle_max]) {
      self[v::angle_wiggle] += self[v::angle_wiggle_max] * 0.1;
    } else {
      self[v::aws] = 1;
    }
  }
  if (self[v::aws] == 1) {
    if (self[v::angle_wiggle] > -self[v::angle_wiggle_max]) {
      self[v::angle_wiggle] -= self[v::angle_wiggle_max] * 0.1;
    } else {
      self[v::aws] = 0;
    }
  }
}

inline void WarnOfDanger(Instance& self, Instance& other) {
  if (self[v::dead_chance] >= self[v::dead_chance_max]) {
    if (self[v::dt_z] == 1) {
      global[v::danger_stage] = 5;
      self[v::dt_z] = 0;
    }
    return;
  }
  self[v::check_danger] = 0;
  const Value me = self[v::id];
  with (ob_player) {
    if (instance_nearest(self[v::x], self[v::y], other[v::object_index]) == me) other[v::check_danger] = 1;
  }
  if (!self[v::check_danger]) return;
  const Value e = distance_to_object(ob_player);
  const Value r0 = global[v::danger_stage0_radius], r1 = global[v::danger_stage1_radius];
  const Value r2 = global[v::danger_stage2_radius], r3 = global[v::danger_stage3_radius];
  if (e < r0 && e > r1 + 1) {
    global[v::danger_stage] = 1;
  } else if (e < r1 && e > r2 + 1) {
    global[v::danger_stage] = 2;
  } else if (e < r2 && e > r3 + 1) {
    global[v::danger_stage] = 3;
  } else if (e < r3) {
    global[v::danger_stage] = 4;
  }
}

// Each rocket counts once among those near the player.
inline void CountNearRocket(Instance& self) {
  if (distance_to_object(ob_player) < 500) {
    if (self[v::ddf] == 1) {
      ob_dangercontrol[v::near_missiles_nubmer] = ob_dangercontrol[v::near_missiles_nubmer] + 1;
      self[v::ddf] = 0;
    }
  } else if (self[v::ddf] == 0) {
    ob_dangercontrol[v::near_missiles_nubmer] = ob_dangercontrol[v::near_missiles_nubmer] - 1;
    self[v::ddf] = 1;
  }
}

}  // namespace game::rocket
