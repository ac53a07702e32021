// ob_light_test, Create: a glow of random size between red and magenta.
#include "game/lang/Game.h"

GAME_EVENT(ob_light_test, Create, 0) {
  self[v::scale] = random_range(0.2, 1);
  line(2); self[v::alpha] = 1;
  line(3); self[v::color] = merge_colour(255, 16711935, random_range(0.3, 0.7));
}
