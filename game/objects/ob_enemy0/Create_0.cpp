// ob_enemy0, Create: set-up of the gun jet.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Create, 0) { jet::Create(self, jet::kGunJet); }
