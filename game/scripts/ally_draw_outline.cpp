// ally_draw_outline(): a friendly unit's green glow: its sprite four times,
// a pixel off diagonally, added; nothing while its hit flash is on.
#include "game/lang/Game.h"

GAME_SCRIPT(ally_draw_outline) {
  if (self[v::hit] != 0) return 0;
  line(2); draw_set_blend_mode(bm_add);
  const Value sprite = self[v::sprite_index], frame = floor(self[v::image_index]);
  line(3); for (const auto& [dx, dy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
    DrawSpriteExtDirect(sprite, frame, self[v::x] + dx, self[v::y] + dy, 1, 1, self[v::image_angle], c_green, 0.5);
  }
  line(7); draw_set_blend_mode(bm_normal);
  return 0;
}
