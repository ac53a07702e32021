// ob_roomcontrol_e3_attract, Draw GUI: once the jet has started, a blinking
// "PRESS ANY BUTTON" at four fifths of the screen over a black shadow. The
// blink fades from 1 to 0, then cycles from 1.4 (fully white while above 1).
#include "game/lang/Game.h"

namespace {
using namespace game;
constexpr const char* kPrompt = "PRESS ANY BUTTON";
}  // namespace

GAME_EVENT(ob_roomcontrol_e3_attract, Draw, 64) {
  draw_set_halign(1);
  line(2); draw_set_font_highres(global[v::font_header]);
  line(3); if (ob_player[v::started] == 1) {
    const Value text = string_hash_to_newline(kPrompt);
    const Value x = global[v::window_width] / 2;
    const Value y = global[v::window_height] * 0.8;
    line(5); draw_set_colour(0);
    for (int shadow = 0; shadow < 3; ++shadow) draw_text_highres(x, y + shadow, text);
    line(9); draw_set_colour(c_white);
    line(10); draw_set_alpha(self[v::alpha_draw]);
    line(11); draw_text_highres(x, y, text);
    line(12); draw_set_alpha(1);
    line(13); self[v::alpha_draw] -= 0.04;
    line(14); if (self[v::alpha_draw] <= 0) self[v::alpha_draw] = 1.4;
  }
  line(16); draw_set_font_highres(global[v::font_text]);
  line(17); draw_set_halign(0);
}
