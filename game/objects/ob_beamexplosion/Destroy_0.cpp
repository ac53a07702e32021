// The beam's chain of blasts is scored as the swarm weapon's.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_beamexplosion, Destroy, 0) {
  self[v::aoeob] = weapons::LeaveBlast(self, other, self[v::x], self[v::y], ob_player_weapon_aoe_radius, Value("hive"));
}
