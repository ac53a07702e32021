// The jet paints the bubble; the module draws itself fully transparent so
// the runtime does not draw its sprite by default.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_mod_shield, Draw, 0) {
  if (self[v::active] > 0) {
    Value x = self[v::x], y = self[v::y];
    if (weapons::PlayerPresent()) {
      x = ob_player[v::x];
      y = ob_player[v::y];
    }
    line(2); DrawSpriteExtDirect(self[v::sprite_index], 0, x, y, 1, 1, 0, 0xFFFFFF, 0);
  }
}
