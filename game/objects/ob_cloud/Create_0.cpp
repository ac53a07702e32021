// ob_cloud, Create: a far cloud, tinted sky blue, set up a step later.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloud, Create, 0) {
  self[v::image_index] = irandom_range(0, 3);
  line(2); self[v::image_speed] = 0;
  line(3); self[v::image_alpha] = 1;
  line(4); self[v::sprite_index] = 331;
  line(5); self[v::size] = 0;
  line(6); self[v::alarm][0] = 1;
  line(7); self[v::intro_offset] = 0;
  line(8); self[v::image_blend] = make_colour_rgb(110, 210, 250);
  line(9); self[v::depth] = 1500;
}
