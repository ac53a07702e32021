// infinite_screen_control: the arcade mode's score at the top of the
// screen, jolting and flashing white after each change (self is the HUD).
#include "game/lang/Game.h"

GAME_SCRIPT(infinite_screen_control) {
  self[v::duel_player_shake] = lerp(self[v::duel_player_shake], 0, 0.1);
  // The flash fades by 0.1 a frame, in two steps around the shake roll.
  line(2); if (self[v::duel_player_alpha] > 0) self[v::duel_player_alpha] -= 0.05;
  line(3); self[v::duel_p_shakerange] = random_range(self[v::duel_player_shake] * -2, self[v::duel_player_shake] * 2);
  line(4); if (self[v::duel_player_alpha] > 0) self[v::duel_player_alpha] -= 0.05;
  line(5); draw_set_font_highres(self[v::versus_font]);
  draw_set_halign(1);
  line(7); const Value text = string_hash_to_newline(string(round(global[v::score_hit] * global[v::arcade_score_mult])));
  const Value x = global[v::window_width] / 2;
  const Value y = self[v::fac_h] * 30 + self[v::duel_p_shakerange];
  draw_text(x, y, text);
  line(10); if (self[v::duel_player_alpha] > 0) {
    draw_set_alpha(self[v::duel_player_alpha]);
    draw_set_font_highres(self[v::versus_font_white]);
    draw_set_blend_mode(1);
    draw_set_colour(16777215);
    draw_text(x, y, text);
  }
  line(17); draw_set_halign(0);
  draw_set_blend_mode(0);
  draw_set_alpha(1);
  draw_set_font_highres(global[v::font_text]);
  return 0;
}
