// ob_target_generic, Destroy: the enemies' death sequence.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_target_generic, Destroy, 0) { jet::Death(self, other, jet::kGunJetDeath); }
