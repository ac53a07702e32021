#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rhive, Destroy, 0) {
  if (self[v::should_explode]) {
    self[v::aoeob] = weapons::LeaveBlast(self, other, self[v::x], self[v::y], ob_player_weapon_aoe_radius, Value("hive"));
  }
}
