// ob_enemy1_rocket, Draw: trail, body (tinted during a screen flash), then
// either the hack display or the blinking seeker light.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Draw, 0) {
  draw_trail(20, 3, -1, -1, 1, 1);
  line(2); const Value flash = round(global[v::white_black_screen]);
  if (flash == 1) {
    shader_set(3);
  } else if (flash == 0) {
    shader_set(4);
  }
  line(7); draw_sprite_ext(self[v::sprite_index], self[v::image_index], self[v::x], self[v::y], 1, 1,
                           self[v::image_angle], self[v::image_blend], 1);
  line(9); shader_reset();
  line(10); if (self[v::hack_timer] < self[v::hack_timer_default]) {
    const Value progress = self[v::hack_timer] / self[v::hack_timer_default];
    line(11); draw_sprite_ext(498, floor(sprite_get_number(498) * progress), self[v::x], self[v::y], 1, 1, 0, 16777215, 1);
    line(12); with (ob_player) {
      draw_set_blend_mode(1);
      draw_set_colour(16777215);
      draw_set_alpha(0.8);
      draw_line(self[v::x], self[v::y], other[v::x], other[v::y]);
      for (int n = 0; n < 5; ++n) {
        const Value o = progress * irandom_range(-32, 32);
        draw_set_alpha(random_range(0.3, 1));
        draw_line(self[v::x], self[v::y], other[v::x] + o, other[v::y] + o);
        draw_set_alpha(1);
      }
      draw_set_blend_mode(0);
    }
    return;
  }
  line(26); if (self[v::wing_timer] < 0) {
    self[v::u_spr] = 455;
    self[v::_x] = self[v::x] + lengthdir_x(8, self[v::image_angle]);
    self[v::_y] = self[v::y] + lengthdir_y(8, self[v::image_angle]);
    if (self[v::dead_chance] < self[v::dead_chance_max]) {
      draw_sprite_ext(self[v::u_spr], floor(self[v::current_time] / 50), self[v::_x], self[v::_y], 1, 1, 0, 16777215, 1);
    }
  }
}
