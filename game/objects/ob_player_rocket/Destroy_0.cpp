#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket, Destroy, 0) {
  if (self[v::should_explode]) {
    Value word = self[v::damage_type];
    line(2); self[v::aoeob] =
        weapons::LeaveBlast(self, other, self[v::x], self[v::y], self[v::aoe_type], word);
  }
  line(5); weapons::FreeEngineEmitter(self);
}
