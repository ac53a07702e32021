// draw_tip_button(sprite, label, x, y): one tip button: a glyph frame, or a
// key cap of the label's width built on a temporary surface with the label
// cut out of it.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_tip_button) {
  const Value sprite = argument[0];
  const Value label = argument[1];
  line(1); if (sprite != self[v::tip_buttons_keyboard]) {
    DrawSpriteExtDirect(sprite, label, argument[2], argument[3], 1, 1, 0, 16777215, 1);
    return 0;
  }
  // A short label keeps the cap's minimum width and is centred in it.
  line(5); self[v::sw] = string_width(label) - 8;
  self[v::_off] = 0;
  line(7); if (self[v::sw] < 7) {
    self[v::_off] = abs(self[v::sw] - 7);
    self[v::sw] = 7;
  }
  const Value scale = self[v::txt_xscale];
  line(11); self[v::_surf] = surface_create((9 + self[v::sw] + 16) * scale, 32 * scale);
  surface_set_target(self[v::_surf]);
  draw_clear_alpha(16777215, 0);
  line(14); DrawSpriteExtDirect(sprite, 0, 0, 0, 1, 1, 0, 16777215, 1);
  DrawSpriteExtDirect(sprite, 1, 9, 0, self[v::sw], 1, 0, 16777215, 1);
  DrawSpriteExtDirect(sprite, 2, 9 + self[v::sw], 0, 1, 1, 0, 16777215, 1);
  line(17); draw_set_blend_mode(3);
  draw_text(6 * scale + floor(self[v::_off] / 2), 12 * scale + 2, label);
  draw_set_blend_mode(0);
  line(20); surface_reset_target();
  draw_surface(self[v::_surf], argument[2], argument[3] - 12 * scale + (1 - scale));
  surface_free(self[v::_surf]);
  return 0;
}
