// ob_enemy0, End Step: flight, targeting and firing.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Step, 2) { jet::EndStep(self, jet::kGunJet); }
