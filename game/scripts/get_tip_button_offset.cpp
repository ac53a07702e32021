// get_tip_button_offset(sprite, label): a tip button's width in unscaled GUI
// pixels: a key cap by its label, the mouse glyph, a gamepad glyph by the
// width of its frame.
#include "game/lang/Game.h"

GAME_SCRIPT(get_tip_button_offset) {
  const Value sprite = argument[0];
  const Value label = argument[1];
  line(1); if (sprite == self[v::tip_buttons_keyboard]) {
    return max(7, string_width(label) / self[v::txt_xscale] - 8) + 8 + 24;
  }
  line(3); if (sprite == self[v::tip_buttons_mouse]) return 32;
  line(4); if (sprite == self[v::tip_buttons_gamepad]) {
    if (is_real(label) && label >= 0 && label <= 3 && label == floor(label)) return 36;
    if (is_real(label) && label >= 4 && label <= 11 && label == floor(label)) return 46;
    if (is_real(label) && label >= 12 && label <= 17 && label == floor(label)) return 40;
    return 0;
  }
  line(12); return 0;
}
