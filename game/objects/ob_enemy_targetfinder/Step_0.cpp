// ob_enemy_targetfinder, Step: lies along the owner's nose and tells it
// whether its target's box touches that line.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_targetfinder, Step, 0) {
  if (self[v::i] != 1) return;
  Value owner = self[v::papa];
  line(2); self[v::image_angle] = Of(owner)[v::image_angle];
  line(3); self[v::image_xscale] = Of(owner)[v::targetfinder_dis];
  self[v::image_yscale] = 5;
  line(5); self[v::x] = Of(owner)[v::x];
  self[v::y] = Of(owner)[v::y];
  line(7); Of(owner)[v::open_fire] = distance_to_object(Of(owner)[v::target]) < 1 ? 1 : 0;
}
