// ob_bulletimpact, Create: lands up to 5 pixels off the hit at a random size.
#include "game/lang/Game.h"

GAME_EVENT(ob_bulletimpact, Create, 0) {
  self[v::image_speed] = 0.4;
  line(2); self[v::x] += random_range(-5, 5);
  line(3); self[v::y] += random_range(-5, 5);
  line(4); self[v::sizemod] = random_range(0.4, 1);
  line(5); self[v::image_xscale] = self[v::sizemod];
  line(6); self[v::image_yscale] = self[v::sizemod];
}
