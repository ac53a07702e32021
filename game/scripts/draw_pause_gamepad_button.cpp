// Stand-in until the in-mission and arcade screens issue lands: draw_pause_gamepad_button(x, y, name),
// a d-pad direction as its glyph, any other button name as text.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_pause_gamepad_button) {
  constexpr int kDpadGlyphs = 925;
  const Value x = argument[0], y = argument[1], name = argument[2];
  const Value scale = global[v::gui_720p] ? 1 : 0.5;
  const char* directions[] = {"LEFT", "RIGHT", "UP", "DOWN"};
  for (int frame = 0; frame < 4; ++frame) {
    if (name == directions[frame]) {
      DrawSpriteExtDirect(kDpadGlyphs, frame, x, y, scale, scale, 0, c_white, 1);
      return 0;
    }
  }
  draw_text_highres(x, y, name);
  return 0;
}
