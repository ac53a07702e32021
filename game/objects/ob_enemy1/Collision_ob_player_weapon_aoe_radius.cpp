// ob_enemy1, collision with the player's area damage: damage by distance from the centre.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Collision, ob_player_weapon_aoe_radius) { jet::AreaDamage(self, other); }
