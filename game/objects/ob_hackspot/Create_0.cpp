// ob_hackspot, Create: the creator sets num, hack_time and hack_radius (and
// target for a point that rides on an instance) right after.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_hackspot, Create, 0) {
  self[v::timer] = 0;
  self[v::timer_spd] = 0;
  self[v::num] = 0;
  self[v::target] = noone;
  global[v::hackspot_distance] = 0;
  self[v::tt] = 0;
  self[v::alpha] = 0;
  line(2); ring::MakeArrow(self, v::arrow_inst);
  line(3); self[v::hack_radius] = 0;
  self[v::link_timer] = 0;
  line(4); const bool full = global[v::sys_effects] == 2 || global[v::sys_os] == 21;
  line(5); ring::Init(self, full ? 32 : 24, full ? 0.975 : 0.95, 0.025);
  // A room without ground gets a mast of no height rather than an error.
  line(6); self[v::tower_height] = instance_exists(ob_ground) ? ob_ground[v::y] - self[v::y] : Value(0);
  line(7); self[v::tower_base] = global[v::location] == "ocean" ? 1 : 0;
  line(8); for (int i = 0; i < 4; ++i) self[v::tower_rish][i] = choose(0, 1);
}
