// ob_defeat_artifacts, Create: one glitch artifact at a random place of the
// HUD surface, kept out of the rectangle where the defeat text sits.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat_artifacts, Create, 0) {
  self[v::image_speed] = 0;
  line(2); self[v::image_index] = irandom_range(0, sprite_get_number(425));
  line(3); self[v::xx] = random_range(50, global[v::window_width] - 50);
  line(4); self[v::yy] = random_range(25, global[v::window_height] - 25);
  line(5); self[v::mod_dis] = 16;
  line(6); self[v::xx_mod] = irandom_range(-self[v::mod_dis], self[v::mod_dis]);
  line(7); self[v::yy_mod] = irandom_range(-self[v::mod_dis], self[v::mod_dis]);
  line(8); if (self[v::xx] > 200 && self[v::xx] < 760 && self[v::yy] > 220 && self[v::yy] < 320) instance_destroy();
  line(9); self[v::timer] = irandom_range(5, 40);
  line(10); self[v::t] = 0;
  line(11); self[v::shaker] = choose(0, 1);
  line(12); self[v::blending] = choose(0, 0, 0, 0, 1, 2);
  line(13); if (self[v::shaker] == 1) self[v::alarm][0] = round(self[v::timer] / 2);
  line(14); self[v::switch_chance] = sc_random_weighted(1, 8);
  line(15); self[v::switch_timer] = 0;
}
