// ob_enemy0, Draw: the jet with its hit flash and afterburner.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Draw, 0) { jet::Draw(self, jet::kGunJet); }
