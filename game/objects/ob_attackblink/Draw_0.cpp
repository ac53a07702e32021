// ob_attackblink, Draw: two full-size strokes and a half-size inner cross,
// all of the star sprite, added to the picture.
#include "game/lang/Game.h"

GAME_EVENT(ob_attackblink, Draw, 0) {
  draw_set_blend_mode(1);
  line(2); DrawSpriteExtDirect(1294, 0, self[v::x], self[v::y], self[v::ver_mod1], self[v::hor_mod1], self[v::rot],
                               self[v::primarycolor], 1);
  line(3); DrawSpriteExtDirect(1294, 0, self[v::x], self[v::y], self[v::ver_mod2], self[v::hor_mod2], self[v::rot],
                               self[v::primarycolor], 1);
  line(4); DrawSpriteExtDirect(1294, 0, self[v::x], self[v::y], self[v::ver_mod1] / 2, self[v::hor_mod1] / 2,
                               self[v::rot], self[v::secondarycolor], 1);
  line(5); DrawSpriteExtDirect(1294, 0, self[v::x], self[v::y], self[v::ver_mod2] / 2, self[v::hor_mod2] / 2,
                               self[v::rot], self[v::secondarycolor], 1);
  line(6); draw_set_blend_mode(0);
}
