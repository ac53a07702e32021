// The secondary explosion.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_player, Alarm, 1) {
  part_particles_create(global[v::ps_explosionback1], self[v::x], self[v::y], global[v::pt_explosionback1], 10);
  for (int puff = 0; puff < 2; ++puff) {
    Value px = self[v::x] + random_range(-16, 16);
    Value py = self[v::y] + random_range(-16, 16);
    part_particles_create(global[v::ps_explosionback1], px, py, global[v::pt_explosionback1], 5);
  }
  line(4); part_particles_create(global[v::ps_explosionback2], self[v::x], self[v::y], global[v::pt_explosionback2], 5);
}
