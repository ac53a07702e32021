// The unguided missile: straight along the jet's heading, faster the faster
// the jet flew. The jet then sets the fuse, the radius and the speed factor.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_alt, Create, 0) {
  self[v::detonation_distance_mod] = 1;
  self[v::should_explode] = 1;
  self[v::number] = 0;
  self[v::dmg] = 60;
  line(2); self[v::aoe] = 150 * self[v::detonation_distance_mod];
  if (instance_exists(ob_infinitegamecontroller)) self[v::aoe] *= ob_infinitegamecontroller[v::blast_radius];
  line(3); self[v::detonation_distance_mod] = 2;
  line(4); self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  rockets::ChooseNearestTarget(self, false);
  line(5); self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::image_speed] = 0;
  self[v::angle_mod] = 0;
  self[v::am] = 0;
  // Without a jet the heading stays 0 and the top speed is the base one.
  line(6); self[v::direction] = ob_player[v::image_angle];
  line(7); self[v::spd] = 9;
  self[v::spd_max] = 10 + ob_player[v::speed] * 0.2;
  self[v::spd_plus] = 0.25;
  self[v::aws] = 0;
  line(8); self[v::alarm][0] = 320;
  self[v::ale] = 0;
  self[v::owner] = 0;
  line(9); weapons::MakeStealthNoise(15);
}
