// ob_light_test, Draw: its own sprite, added to the picture.
#include "game/lang/Game.h"

GAME_EVENT(ob_light_test, Draw, 0) {
  draw_set_blend_mode(1);
  line(2); DrawSpriteExtDirect(self[v::sprite_index], 0, self[v::x], self[v::y], self[v::scale], self[v::scale], 0,
                               self[v::color], self[v::alpha]);
  line(3); draw_set_blend_mode(0);
}
