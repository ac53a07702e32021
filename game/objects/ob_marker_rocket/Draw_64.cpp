// ob_marker_rocket, Draw GUI: the blinking arrow at its GUI place.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_marker_rocket, Draw, 64) {
  game::arrows::GuiPlace(self, __view_get(2, 0), __view_get(3, 0));
  line(3); draw_sprite_ext(self[v::sprite_index], self[v::image_index], self[v::dx], self[v::dy], 1, 1, 0, self[v::color],
                           self[v::image_alpha]);
}
