// ob_fireworks, Create: plays its own sprite once, by hand, half a frame a step.
#include "game/lang/Game.h"

GAME_EVENT(ob_fireworks, Create, 0) {
  self[v::img] = 0;
  line(2); self[v::img_spd] = 0.5;
  line(3); self[v::img_num] = sprite_get_number(self[v::sprite_index]);
  line(4); self[v::image_speed] = 0;
}
