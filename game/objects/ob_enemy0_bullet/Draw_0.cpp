// ob_enemy0_bullet, Draw: the fading trail, the pulsing halo and the body.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Draw, 0) {
  if (self[v::ghosting] == 1) {
    // A trail far outside the view is not worth its cost: nothing is drawn.
    line(2); if (!point_in_rectangle(self[v::x], self[v::y], global[v::xview] - 400, global[v::yview] - 400,
                                     global[v::xview] + global[v::wview] + 400, global[v::yview] + global[v::hview] + 400)) {
      return;
    }
    line(5); draw_set_blend_mode(1);
    for (Value row = 0; row < self[v::amount]; ++row) {
      draw_sprite_ext(self[v::sprite_index], self[v::draw_array][row][0], self[v::draw_array][row][1],
                      self[v::draw_array][row][2], 1, 1, self[v::direction], 16777215,
                      self[v::draw_array][row][4] * self[v::alpha_m] * 0.95);
    }
    draw_set_blend_mode(0);
  }
  line(12); if (self[v::glow]) {
    self[v::gt] += 0.1;
    draw_set_blend_mode(1);
    Value pulse = 1.4 * (1 + sin(self[v::gt]) / 10);
    draw_sprite_ext(self[v::sprite_index], self[v::image_index], self[v::x], self[v::y],
                    self[v::image_xscale] * self[v::scale] * pulse, self[v::image_yscale] * self[v::scale] * pulse,
                    self[v::direction], self[v::image_blend], 0.1);
    draw_set_blend_mode(0);
  }
  line(20); draw_sprite_ext(self[v::sprite_index], self[v::image_index], self[v::x], self[v::y],
                            self[v::image_xscale] * self[v::scale], self[v::image_yscale] * self[v::scale],
                            self[v::direction], self[v::image_blend], 1);
}
