// A ram costs each side that is not already flashing: the drone `own`, the
// partner 5.
#pragma once

#include "game/lang/Game.h"

namespace game::drone {

inline void Ram(Instance& self, Instance& other, double own) {
  if (self[v::hit] == 0) {
    self[v::hit] = 1;
    self[v::hp] -= own;
    self[v::alarm][0] = 3;
  }
  if (other[v::hit] == 0) {
    other[v::hit] = 1;
    other[v::hp] -= 5;
    other[v::alarm][0] = 3;
  }
}

// An enemy projectile always hurts, flashing or not, and is spent.
inline void TakeShot(Instance& self, Instance& other) {
  self[v::hp] -= other[v::dmg];
  self[v::hit] = 1;
  self[v::alarm][0] = 2;
  with (other) instance_destroy();
}

}  // namespace game::drone
