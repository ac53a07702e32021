// ob_target_multipoint, Create: thirty training targets on a ring.
#include "game/objects/OffscreenArrow.h"

GAME_EVENT(ob_target_multipoint, Create, 0) {
  self[v::tc] = 30;
  self[v::len] = 150;
  line(3); for (Value i = 0; i < self[v::tc]; ++i) {
    self[v::point][i] = instance_create(self[v::x], self[v::y], ob_target_generic);
    Of(self[v::point][i])[v::sprite_index] = 287;
  }
  line(7); self[v::rot] = 0;
  self[v::dead] = 0;
  self[v::hit] = 0;
  line(10); MakeOffscreenArrow(self, 9, 16777215);
}
