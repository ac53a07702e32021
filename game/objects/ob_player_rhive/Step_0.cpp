// Flight: hold a target in range or draw another, resist hackers, follow
// countermeasures, home with a growing strength, spin off the launch, wiggle,
// ease up to speed, grow the trail and bleed off the jet's carried velocity.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive, Step, 0) {
  if (instance_exists(self[v::target]) && distance_to_object(self[v::target]) < 2200) {
    if (self[v::angle_mod] > 0) self[v::am] = 1;
  } else {
    rockets::ChooseRandomTarget(self);
  }
  line(2); rockets::ResistHacking(self);
  line(5); rockets::FollowCountermeasure(self);
  line(6); if (self[v::am] == 1 && instance_exists(self[v::target])) rockets::TurnTowardsTarget(self);
  line(7); if (self[v::angle_mod] < 1) self[v::angle_mod] += 0.02;
  line(8); self[v::speed] = self[v::spd];
  line(9); self[v::direction] += self[v::angle_wiggle];
  self[v::direction] += self[v::spin_speed];
  self[v::spin_speed] = lerp(self[v::spin_speed], 0, 0.08);
  line(10); rockets::WalkWiggle(self);
  line(11); self[v::spd] = lerp(self[v::spd], self[v::spd_max], 0.05);
  line(12); self[v::image_angle] = self[v::direction];
  line(13); if (self[v::trail_timer] > 0) self[v::trail_timer] -= 1;
  if (self[v::trail_timer] <= 0) self[v::trail_len] = lerp(self[v::trail_len], self[v::trail_len_default], 0.1);
  line(14); self[v::x] += self[v::velocity_x];
  self[v::y] += self[v::velocity_y];
  self[v::velocity_x] = lerp(self[v::velocity_x], 0, 0.05);
  self[v::velocity_y] = lerp(self[v::velocity_y], 0, 0.05);
}
