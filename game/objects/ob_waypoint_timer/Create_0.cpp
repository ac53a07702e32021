// ob_waypoint_timer, Create: the creator may set hack_radius and
// hacked_timer_max (and drop the arrow) right after.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_waypoint_timer, Create, 0) {
  self[v::hack_radius] = 80;
  self[v::hack_radius_spd] = -0.125;
  self[v::start_hack_radius] = self[v::hack_radius];
  self[v::hacked_timer_max] = 36;
  self[v::extra_wait_timer] = -1;
  self[v::first_frame] = 1;
  self[v::finished_timer] = 15;
  self[v::hacked_timer] = -1;
  self[v::hacked_alpha] = 0;
  self[v::activate_alpha] = 1;
  self[v::entry_alpha] = 0;
  self[v::finished] = 0;
  self[v::played_sound] = 0;
  self[v::num] = 0;
  line(15); ring::MakeArrow(self, v::arr);
  line(16); ring::Init(self, 40, 0.975, 0.04);
  line(17); self[v::tt] = 0;
  self[v::alpha] = 1;
  self[v::start_alpha] = 0;
}
