// After the move: home once a target has come within 750 pixels, wiggle and
// accelerate by a growing increment.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive_old, Step, 2) {
  if (distance_to_object(self[v::target]) < 750 && self[v::angle_mod] > 0 && instance_exists(self[v::target])) {
    self[v::am] = 1;
  } else {
    rockets::ChooseNearestTarget(self, true);
  }
  line(2); if (self[v::am] == 1 && instance_exists(self[v::target])) rockets::TurnTowardsTarget(self);
  line(3); self[v::speed] = self[v::spd];
  line(4); self[v::direction] += self[v::angle_wiggle];
  line(5); rockets::WalkWiggle(self);
  line(6); if (self[v::spd] < self[v::spd_max]) self[v::spd] += self[v::spd_plus];
  line(7); self[v::spd_plus] += 0.01;
  line(8); self[v::image_angle] = self[v::direction];
}
