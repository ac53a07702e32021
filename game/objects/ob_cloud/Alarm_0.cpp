// ob_cloud, Alarm 0: one of four cloud frames and a parallax strength.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloud, Alarm, 0) {
  if (self[v::size] == 0) {
    line(2); self[v::sprite_index] = 331;
    line(3); self[v::image_index] = irandom_range(0, 3);
    line(4); self[v::image_speed] = 0;
    line(5); self[v::parallax_mod] = random_range(0.5, 1);
  }
}
