// The flame while it moves, the body (flashing when hit), the muzzle flash,
// an animation that quickens as its life runs out and, once at rest, a range
// ring that opens and fades.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Draw, 0) {
  if (self[v::speed] > 1) {
    draw_sprite_ext(341, self[v::burn_index], self[v::x], self[v::y], 2, self[v::speed] / 8, self[v::direction],
                    16777215, 1);
    self[v::burn_index] += 0.3;
  }
  line(5); if (self[v::hit] == 1) shader_set(3);
  draw_self();
  shader_reset();
  line(8); if (self[v::shot_muzzle] > 12) {
    draw_circle_custom(self[v::x], self[v::y], random_range(0.2, 1.2) * self[v::shot_muzzle] * 0.5, false);
    self[v::shot_muzzle] = lerp(self[v::shot_muzzle], 0, 0.1);
  }
  line(12); self[v::image_speed] = abs(1 - self[v::alarm][1] / self[v::default_lifetime]) * 3 + 0.2;
  line(13); if (self[v::speed] < 0.5 && self[v::draw_range] < self[v::range]) {
    draw_set_circle_precision(8);
    draw_set_alpha(self[v::circle_alpha]);
    draw_circle_custom(self[v::x], self[v::y], self[v::draw_range], true);
    draw_set_alpha(self[v::circle_alpha] * 0.8);
    draw_circle_custom(self[v::x], self[v::y], self[v::draw_range] * 0.9, true);
    self[v::draw_range] = lerp(self[v::draw_range], self[v::range], 0.02);
    self[v::circle_alpha] = lerp(self[v::circle_alpha], 0, 0.02);
    draw_set_alpha(1);
    draw_set_circle_precision(32);
  }
}
