// Accelerate by a growing increment; an enemy or boss part inside the fuse
// sets the missile off and counts as an air shot.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_alt, Step, 0) {
  self[v::speed] = self[v::spd];
  line(2); if (self[v::spd] < self[v::spd_max] * self[v::unguided_speed_mod]) {
    self[v::spd] += self[v::spd_plus] * self[v::unguided_speed_mod];
  }
  line(3); self[v::spd_plus] += 0.1;
  line(4); if (rockets::FuseTripped(10 * self[v::detonation_distance_mod])) {
    global[v::s_stat_airshots] += 1;
    instance_destroy();
  }
  line(5); self[v::image_angle] = self[v::direction];
}
