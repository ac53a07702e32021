// ob_waypoint, Create: the creator sets hack_radius and hack_time right after.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_waypoint, Create, 0) {
  self[v::timer] = 0;
  self[v::timer_spd] = 0;
  self[v::tt] = 0;
  self[v::alpha] = 0;
  self[v::num] = 0;
  self[v::destroy] = 0;
  line(2); ring::MakeArrow(self, v::arr);
  line(3); self[v::hack_radius] = 0;
  line(4); ring::Init(self, 40, 0.975, 0.025);
}
