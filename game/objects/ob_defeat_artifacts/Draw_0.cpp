// ob_defeat_artifacts, Draw: onto the HUD surface. Screen control may free
// and re-create that surface; while it does not exist there is nowhere to
// draw, so the artifact skips its drawing.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat_artifacts, Draw, 0) {
  if (!surface_exists(global[v::surf_gameplay_gui])) return;
  line(2); surface_set_target(global[v::surf_gameplay_gui]);
  line(3); draw_set_blend_mode(self[v::blending]);
  line(4); DrawSpriteExtDirect(self[v::sprite_index], self[v::image_index], self[v::xx] + self[v::xx_mod],
                               self[v::yy] + self[v::yy_mod], 1, 1, 0, 16777215, 1);
  line(5); draw_set_blend_mode(0);
  line(6); surface_reset_target();
}
