// ob_enemy1, Create: set-up of the rocket jet.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Create, 0) { jet::Create(self, jet::kRocketJet); }
