// The final blast keeps the area object's own owner and word; the engine
// stops whether or not the shell exploded.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_AP, Destroy, 0) {
  if (self[v::should_explode]) {
    self[v::aoeob] = weapons::LeaveBlast(self, other, self[v::x], self[v::y], ob_player_weapon_aoe_radius, Value(),
                                         /*carryOwner=*/false, /*carrySource=*/false);
  }
  line(5); weapons::FreeEngineEmitter(self);
}
