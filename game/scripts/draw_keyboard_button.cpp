// draw_keyboard_button(x, y, w, h, label, label_x, label_y, label_scale): a
// white key cap outline with its corners cut at 45 degrees, y being the
// cap's vertical centre, and its label where the caller puts it. The cap is
// snapped to whole pixels at 720p (half pixels otherwise) so its thin rim
// stays crisp; the Chinese and Japanese layouts draw it a little smaller.
#include <cmath>

#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kChinese = 4, kJapanese = 5;

Value HalfPixel(const Value& value) { return round(value * 2) / 2; }

}  // namespace

GAME_SCRIPT(draw_keyboard_button) {
  Value X = argument[0], Y = argument[1] - argument[3] / 2, W = argument[2], H = argument[3];
  Value LX = argument[5], LY = argument[6];
  const Value scale = argument[7];
  const Value language = global[v::sys_language];
  line(2); if (language == kChinese || language == kJapanese) {
    W = W * 0.9;
    H = H * 0.9;
    X = X + ceil(W * 0.1 / 2);
    Y = Y + ceil(H * 0.1 / 2);
  }
  line(3); if (global[v::gui_720p]) {
    W = round(W);
    H = round(H);
    X = round(X);
    Y = round(Y);
    LX = HalfPixel(LX);
    LY = HalfPixel(LY);
    // At scale 1 the cap sits one pixel off its label.
    if (scale == 1) {
      X = X + 1;
      if (language < kChinese) Y = Y - 1;
    }
  } else {
    for (Value* value : {&W, &H, &X, &Y, &LX, &LY}) *value = HalfPixel(*value);
  }
  line(4); const Value r = H * 0.2, c = H * 0.06;
  const Value k = c * (std::sqrt(2.0) - 1);
  line(5); draw_set_alpha(1);
  draw_set_colour(c_white);
  line(6); draw_text_highres_transformed(LX, LY, argument[4], scale, scale, 0);
  // Outer and inner outline in turn, around the cap and back to the start.
  const Value inset = c + k;
  const Value ring[][2] = {
      {X, Y + r},                  {X + inset, Y + r + c},
      {X + r, Y},                  {X + r + c, Y + inset},
      {X + W - r, Y},              {X + W - r - c, Y + inset},
      {X + W, Y + r},              {X + W - inset, Y + r + c},
      {X + W, Y + H - r},          {X + W - inset, Y + H - r - c},
      {X + W - r, Y + H},          {X + W - r - c, Y + H - inset},
      {X + r, Y + H},              {X + r + c, Y + H - inset},
      {X, Y + H - r},              {X + inset, Y + H - r - c},
  };
  line(7); draw_primitive_begin(pr_trianglestrip);
  for (const auto& vertex : ring) draw_vertex(vertex[0], vertex[1]);
  for (int n = 0; n < 4; ++n) draw_vertex(ring[n][0], ring[n][1]);
  draw_primitive_end();
  return 0;
}
