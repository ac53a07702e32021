// ob_hackspot, Draw: riding on its target, the rim and glow of the active
// point, and the tower of a standing point.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_hackspot, Draw, 0) {
  if (instance_exists(self[v::target])) {
    self[v::x] = self[v::target][v::x];
    self[v::y] = self[v::target][v::y];
  }
  line(5); const bool active = self[v::num] == global[v::objective_progress];
  if (active && instance_exists(ob_player)) ring::Simulate(self);
  line(7); self[v::alpha] = active ? lerp(self[v::alpha], 1, 0.125) : lerp(self[v::alpha], 0, 0.075);
  line(8); ring::Glow(self, true);
  line(9); if (self[v::target] != noone) return;
  line(10); draw_sprite_part_ext(1308, 0, 0, 0, 415, self[v::tower_height] + 85, self[v::x] - 42, self[v::y] - 85, 1, 1,
                                 16777215, 1);
  line(11); if (instance_exists(ob_ground)) {
    draw_sprite_ext(1309, self[v::tower_base], self[v::x], ob_ground[v::y], 1, 1, 0, 16777215, 1);
  }
  line(12); for (int i = 0; i < 4; ++i) {
    if (self[v::tower_rish][i] == 1) draw_sprite_ext(1310, i, self[v::x], self[v::y], 1, 1, 0, 16777215, 1);
  }
}
