// ob_score_popup, Draw: the number in its colour with a copy just below as
// its coloured lower edge, then the upper copy lightened additively.
#include "game/lang/Game.h"

namespace {
constexpr int kAlignLeft = 0, kAlignCentre = 1, kAlignTop = 0, kAlignMiddle = 1;
}

GAME_EVENT(ob_score_popup, Draw, 0) {
  if (self[v::score_str] == "0") return;
  line(2); draw_set_alpha(1);
  draw_set_font_highres(global[v::font_header]);
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignMiddle);
  texture_set_interpolation(true);
  line(3); self[v::_add_y] = global[v::sys_language] == 4 ? 5 : global[v::sys_language] == 5 ? 7 : 9;
  line(4); draw_set_colour(merge_colour(self[v::col1], self[v::col2], self[v::color_t]));
  line(5); const Value xs = self[v::xscale] * self[v::scale], ys = self[v::yscale] * self[v::scale];
  draw_text_transformed(self[v::score_x], self[v::score_y], self[v::score_str], xs, ys, self[v::angle]);
  line(6); draw_text_transformed(self[v::score_x], self[v::score_y] + self[v::_add_y] * self[v::xscale] * self[v::scale],
                                 self[v::score_str], xs, ys, self[v::angle]);
  line(7); gpu_set_blendmode(bm_add);
  draw_set_alpha(1);
  draw_set_colour(c_white);
  draw_text_transformed(self[v::score_x], self[v::score_y], self[v::score_str], xs, ys, self[v::angle]);
  line(8); draw_set_alpha(1);
  gpu_set_blendmode(bm_normal);
  texture_set_interpolation(false);
  draw_set_halign(kAlignLeft);
  draw_set_valign(kAlignTop);
  draw_set_font_highres(global[v::font_text]);
  draw_set_colour(c_white);
}
