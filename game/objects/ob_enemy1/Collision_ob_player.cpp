// ob_enemy1, collision with the player's jet: the automatic roll, ramming
// damage to both sides, then the parent's record of the hit.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Collision, ob_player) { jet::RammedByPlayer(self, other, true); }
