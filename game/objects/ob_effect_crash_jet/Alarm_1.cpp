// ob_effect_crash_jet, Alarm 1: a burst in mid-air; the wreck flies on.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Alarm, 1) {
  part_particles_create(global[v::ps_explosionback1], self[v::x], self[v::y], global[v::pt_explosionback1], 10);
  line(2); for (int burst = 0; burst < 2; ++burst) {
    part_particles_create(global[v::ps_explosionback1], self[v::x] + random_range(-16, 16),
                          self[v::y] + random_range(-16, 16), global[v::pt_explosionback1], 5);
  }
  line(4); part_particles_create(global[v::ps_explosionback2], self[v::x], self[v::y], global[v::pt_explosionback2], 5);
}
