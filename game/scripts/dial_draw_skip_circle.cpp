// dial_draw_skip_circle(top): the hold-to-skip indicator near the right edge
// of the GUI (bottom corner for 0, top corner otherwise): the skip caption in
// a dark ring whose white arc grows clockwise from the top with skip_t; the
// whole grows and fades in with skip_t_lerp.
#include "game/scripts/DialogueCalls.h"

namespace {
inline constexpr int fa_left = 0, fa_center = 1, fa_top = 0, fa_middle = 1;
}

GAME_SCRIPT(dial_draw_skip_circle) {
  const bool wide = bool(global[v::gui_720p]);
  self[v::txt_outl] = wide ? 4 : 2;
  line(2); self[v::lerp_t] = smoothstep(0, 1, self[v::skip_t_lerp]);
  line(3); self[v::txt_s2] = 1;
  line(4); if (global[v::sys_language] == 1 || global[v::sys_language] == 4) self[v::txt_s2] *= 0.75;
  line(5); self[v::d_skip_r] = wide ? 40 : 32;
  line(6); self[v::d_skip_x] = global[v::window_width] - self[v::d_skip_r] * (wide ? 1.75 : 2);
  line(7); if (argument[0] == 0) {
    self[v::d_skip_y] = global[v::window_height] - self[v::d_skip_r] * (wide ? 1.6 : 1.5);
  } else {
    self[v::d_skip_y] = self[v::d_skip_r] * (wide ? 1.75 : 2);
  }
  line(11); self[v::d_skip_w] = self[v::d_skip_r] * 0.2;
  line(12); self[v::txt_s] = wide ? 0.666666666666667 : 1;
  line(13); self[v::txt_add_x] = 0;
  self[v::txt_add_y] = 0;
  line(14); if (global[v::sys_language] == 2) self[v::txt_s2] *= 0.4;
  line(15); if (global[v::sys_language] == 3) self[v::txt_s2] *= wide ? 0.4 : 0.5;

  const Value t = self[v::lerp_t];
  const Value r = self[v::d_skip_r] * t;
  const Value w = self[v::d_skip_w] * t;
  const Value c = t * self[v::txt_s] * self[v::txt_s2];
  const Value x = self[v::d_skip_x];
  const Value y = self[v::d_skip_y];
  const Value caption = dialogue::LangText(v::prompt_skip, "prompt_skip", "SKIP");
  line(20); draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_set_font_highres(global[v::font_header]);
  line(23); draw_set_colour(0);
  draw_set_alpha(t * 0.75);
  draw_text_highres_transformed(x + self[v::txt_add_x], y + self[v::txt_add_y] + self[v::txt_outl], caption, c, c, 0);
  line(26); draw_set_colour(c_white);
  draw_set_alpha(t);
  draw_text_highres_transformed(x + self[v::txt_add_x], y + self[v::txt_add_y], caption, c, c, 0);
  line(29); draw_set_colour(0);
  draw_set_alpha(t * 0.5);
  draw_circle_curve(x, y, r, 64, 90, -360, w, 1);
  line(32); draw_set_alpha(t * 0.75);
  draw_circle_curve(x, y + self[v::txt_outl], r, 64, 90, -self[v::skip_t] * 360, w, 1);
  line(34); draw_set_colour(c_white);
  draw_set_alpha(t);
  draw_circle_curve(x, y, r, 64, 90, -self[v::skip_t] * 360, w, 1);
  line(37); draw_set_alpha(1);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_font_highres(global[v::font_text]);
  return 0;
}
