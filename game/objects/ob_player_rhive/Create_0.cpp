// A swarm rocket: its creator sets the sideways launch, the spin and the
// carried velocity; it starts on a random enemy.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive, Create, 0) {
  self[v::should_explode] = 1;
  self[v::number] = 0;
  self[v::dmg] = 22;
  line(2); self[v::aoe] = global[v::pl_weapon][self[v::number]][5];
  if (instance_exists(ob_infinitegamecontroller)) self[v::aoe] *= ob_infinitegamecontroller[v::blast_radius];
  line(3); self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  self[v::trail_len] = 0;
  self[v::trail_len_default] = 28;
  self[v::trail_timer] = 5;
  line(4); rockets::SetUpHackResistance(self);
  line(5); rockets::ChooseRandomTarget(self);
  line(6); self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::image_speed] = 0;
  self[v::angle_mod] = 0;
  self[v::am] = 0;
  self[v::spd] = 0;
  self[v::spd_max] = 9;
  self[v::aws] = 0;
  self[v::angle_wiggle] = irandom_range(-4, 4);
  self[v::velocity_x] = 0;
  self[v::velocity_y] = 0;
  line(7); self[v::alarm][0] = 320;
  self[v::owner] = 0;
  self[v::spin_speed] = 0;
  line(8); weapons::MakeStealthNoise(4);
  line(9); self[v::flare_alpha] = 1;
}
