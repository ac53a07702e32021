// What every contact of the dash trail shares: the perfect-evasion reward,
// when the jet's cooldown allows it, and the blow's slow motion, sound and
// report to the jet.
#pragma once

#include "game/objects/PlayerWeapons.h"

namespace game::dash {

inline void RewardEvasion(Instance& self, Instance& other) {
  if (ob_player[v::firerateboost_cooldown] <= 0) {
    with (ob_player) sc_firerate_boost();
  }
}

// A blow at an enemy or boss part, marked hit.
inline void Strike(Instance& self, Instance& other) {
  other[v::hit] = 1;
  other[v::alarm][0] = 2;
  weapons::SlowByBlow(self, other);
  RewardEvasion(self, other);
  weapons::CutSound(self);
  event_user(0);
}

}  // namespace game::dash
