// ob_part_spark, User Event 1: drawn in the GUI space by the results screen:
// the ember stretched along its path, from the start colour to the end
// colour as it burns down, and for some a glow.
#include "game/lang/Game.h"

GAME_EVENT(ob_part_spark, Other, 11) {
  self[v::h_ratio] = global[v::window_width] / 960;
  self[v::v_ratio] = global[v::window_height] / 540;
  const Value ratio = self[v::h_ratio];
  const Value gx = self[v::x] * ratio, gy = self[v::y] * self[v::v_ratio];
  line(2); const Value life = self[v::sprk_life] / self[v::sprk_life_default];
  const Value stretch = lerp(0.2, 1, life) * clamp(self[v::speed] / 1.5, 0, 2);
  const Value thickness = lerp(1.5, 1, life);
  line(3); const Value colour = make_colour_rgb(lerp(self[v::r_e], self[v::r_s], life),
                                                lerp(self[v::g_e], self[v::g_s], life),
                                                lerp(self[v::b_e], self[v::b_s], life));
  line(4); const Value alpha = random_range(self[v::sprk_blink_amount], 1) * self[v::sprk_alpha] * life;
  const Value xscale = self[v::sprk_scale] * stretch * ratio, yscale = self[v::sprk_scale] * thickness * ratio;
  line(5); DrawSpriteExtDirect(self[v::sprk_sprite], self[v::sprk_frame], gx, gy, xscale, yscale, self[v::direction],
                               colour, alpha);
  line(6); draw_set_blend_mode(1);
  DrawSpriteExtDirect(self[v::sprk_sprite], self[v::sprk_frame] + 1, gx, gy, xscale, yscale, self[v::direction],
                      colour, self[v::glow_power] * alpha / 1.2);
  draw_set_blend_mode(0);
}
