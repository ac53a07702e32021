#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_proxi, Step, 0) {
  self[v::image_angle] = self[v::direction];
  line(2); if (rockets::FuseTripped(40 * self[v::detonation_distance_mod])) {
    instance_destroy();
    global[v::s_stat_airshots] += 1;
  }
}
