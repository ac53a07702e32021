// A training target's hits: flash, hit points, the controller's combo and
// the enemies' hit sound; damage never destroys it.
#pragma once

#include "game/objects/ob_enemy0/StandardJet.h"

namespace game::training {

inline void Hit(Instance& self, const Value& hpLoss, const Value& comboDamage) {
  jet::Flash(self);
  self[v::hp] -= hpLoss;
  ob_target_master[v::combo_damage] = ob_target_master[v::combo_damage] + comboDamage;
}

}  // namespace game::training
