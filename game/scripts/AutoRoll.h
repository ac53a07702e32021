// Shared by the two auto-roll checks, which differ only in the side of the
// contact the player jet is on.
#pragma once

#include "game/lang/Game.h"

namespace game {

// A contact becomes an evasion roll when the module is fitted, the roll is
// ready and the afterburner is on; the jet's End Step performs the roll.
inline void StartAutoRoll(const Instance& jet) {
  line(1); if (!global[v::autoroll]) return;
  line(2); if (jet[v::roll_cooldown] != 0) return;
  line(3); if (jet[v::aftrbrn_mode] != 1) return;
  line(4); jet[v::roll_forced] = 1;
  line(5); jet[v::roll_mode] = 1;
}

}  // namespace game
