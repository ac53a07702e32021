// ob_target_generic, collision with the player's jet: as an enemy jet rammed.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_target_generic, Collision, ob_player) { jet::RammedByPlayer(self, other, false); }
