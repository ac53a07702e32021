// ob_enemy1, Step: engine sound and destruction.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Step, 0) { jet::Step(self, jet::kRocketJet); }
