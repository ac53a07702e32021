// The bullet's side of a hit: the fire a flame bullet may start on its
// partner, and the hit booked for the player's own shots.
#pragma once

#include "game/lang/Game.h"

namespace game::bullet {

// Answers whether it started a fire (kept in `flame`).
inline bool FireCheck(Instance& self, Instance& other) {
  if (self[v::flame_thrower] == 1 && random(100) < self[v::flame_thrower_chance]) {
    self[v::flame] = instance_create_depth(other[v::x], other[v::y], self[v::depth] - 1, ob_fire_spread);
    self[v::flame][v::parent] = other.Number();
    return true;
  }
  return false;
}

inline void BookHit(Instance& self, bool reticle) {
  if (self[v::owner] == 0 && self[v::drone_shot] == 0) {
    global[v::s_stat_shots_hit] += 1;
    self[v::shot_hit] = 1;
    if (reticle) ob_system[v::reticle_timer] = 8;
  }
}

}  // namespace game::bullet
