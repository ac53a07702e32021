// ob_arrow_offscreen, Draw GUI: the marker at its GUI place: backplate, far
// arrow, the arrow of its distance band and the unit's icon, flashing while
// the unit is hit or the marker pops in. Domination missions blink it.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_offscreen, Draw, 64) {
  if (!instance_exists(self[v::papa])) return;
  const Value papa = self[v::papa];
  line(2); self[v::fac_w] = global[v::window_width] / global[v::wview];
  self[v::fac_h] = global[v::window_height] / global[v::hview];
  line(4); self[v::dx] = (self[v::x] - global[v::xview]) * self[v::fac_w];
  self[v::dy] = (self[v::y] - global[v::yview]) * self[v::fac_h];
  line(6); self[v::display_color] = self[v::col];
  self[v::backplate_color] = self[v::bplate_col];
  line(8); if (global[v::objective] == "domination") {
    if (ob_gameplay_gui[v::domi_blink_colors] == 1) {
      self[v::alpha_override] = 0;
    } else if (ob_gameplay_gui[v::domi_blink_colors] == -1) {
      self[v::display_color] = 0;
      self[v::backplate_color] = 255;
      self[v::alpha_override] = 1;
      self[v::scale_mod] = 1.2;
    }
  }
  line(17); if (!(papa[v::y] < self[v::room_height] && global[v::hide_markers] < 0 && global[v::dfx_stage] < 0)) return;
  line(18); if (self[v::first_frame]) {
    self[v::first_frame] = 0;
    return;
  }
  line(22); const Value s = self[v::scale_mod], a = self[v::arrow_alpha] * self[v::image_alpha];
  const Value frame = self[v::image_index], dx = self[v::dx], dy = self[v::dy];
  line(24); if (papa[v::hit] == 1 || self[v::scale_mod] > 4) shader_set(5);
  line(25); draw_sprite_ext(self[v::spr_arrow_backplate], frame, dx, dy, s, s, 1, self[v::backplate_color],
                            a * max(self[v::alpha_override], 0.7));
  line(26); draw_sprite_ext(self[v::spr_arrow3], frame, dx, dy, s, s, 1, self[v::display_color], a);
  line(27); draw_sprite_ext(self[v::spr_distance], frame, dx, dy, s, s, 1, self[v::display_color], a);
  line(28); draw_sprite_ext(457, self[v::icon], dx, dy, s, s, 1, self[v::display_color], a);
  line(29); shader_reset();
}
