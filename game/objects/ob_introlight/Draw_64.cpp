// ob_introlight, Draw GUI: one corner glow turned into each corner of the
// GUI (flickering when flashing effects are allowed) and a flare at the top
// right, added to the picture.
#include "game/lang/Game.h"

GAME_EVENT(ob_introlight, Draw, 64) {
  const Value width = global[v::window_width], height = global[v::window_height];
  self[v::corner_scale] = width / 540;
  line(2); self[v::corner_alpha] = global[v::acc_flashing] ? random_range(0.8, 1) : Value(1);
  line(3); self[v::corner_alpha] *= self[v::alpha];
  line(4); draw_set_blend_mode(1);
  const Value scale = self[v::corner_scale], alpha = self[v::corner_alpha];
  line(5); DrawSpriteExtDirect(1315, 0, 0, 0, scale, scale, 0, 16777215, alpha);
  line(6); DrawSpriteExtDirect(1315, 0, width, 0, scale, scale, -90, 16777215, alpha);
  line(7); DrawSpriteExtDirect(1315, 0, 0, height, scale, scale, 90, 16777215, alpha);
  line(8); DrawSpriteExtDirect(1315, 0, width, height, scale, scale, 180, 16777215, alpha);
  line(9); DrawSpriteExtDirect(1318, 0, width, 0, self[v::flare_size], self[v::flare_size], 0, 16777215,
                               self[v::alpha] * 0.5);
  line(10); draw_set_blend_mode(0);
}
