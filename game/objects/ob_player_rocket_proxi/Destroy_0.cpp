// The charge's blast keeps the area object's own owner.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_proxi, Destroy, 0) {
  if (self[v::should_explode]) {
    self[v::aoeob] = weapons::LeaveBlast(self, other, self[v::x], self[v::y], ob_player_weapon_aoe_radius,
                                         Value("proxy"), /*carryOwner=*/false);
  }
}
