// ob_wb_shader_back, Draw: while the white or black screen shows, one large
// tile over view 0 through the shader of its variant (the objects in front
// use the other one of the pair).
#include "game/lang/Game.h"

GAME_EVENT(ob_wb_shader_back, Draw, 0) {
  const Value variant = round(global[v::white_black_screen]);
  if (!(variant > -1)) return;
  line(2); if (variant == 1) shader_set(4);
  if (variant == 0) shader_set(3);
  line(4); draw_sprite_ext(14, 0, __view_get(0, 0) + __view_get(2, 0) / 2, __view_get(1, 0) + __view_get(3, 0) / 2, 20, 20,
                           -1, 1, 1);
  line(5); shader_reset();
}
