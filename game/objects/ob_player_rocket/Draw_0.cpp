#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket, Draw, 0) {
  weapons::DrawTinted([&] {
    line(2); draw_trail(25, 3, -1, -1, 1, 1);
    line(3); draw_self();
  });
  line(5); draw_set_colour(255);
  draw_set_blend_mode(1);
  // The red ring flickers and widens with the distance from the jet.
  line(6); if (weapons::PlayerPresent()) {
    Value wide = irandom_range(1, 3);
    Value r = irandom_range(1, 4) + wide * round(distance_to_object(ob_player)) / 130;
    draw_circle_custom(self[v::x], self[v::y], r, true);
  }
  line(7); draw_set_blend_mode(0);
  draw_set_colour(16777215);
  line(8); if (self[v::hack_timer] < self[v::hack_timer_default]) {
    Value frame = floor(sprite_get_number(498) * self[v::hack_timer] / self[v::hack_timer_default]);
    DrawSpriteDirect(498, frame, self[v::x], self[v::y]);
  }
}
