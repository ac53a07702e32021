// ob_enemy0, Destroy: the death sequence.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Destroy, 0) { jet::Death(self, other, jet::kGunJetDeath); }
