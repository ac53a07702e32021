// ob_waypoint, Draw: the rim moves first, then the ring fades in (or out once
// passed) and glows with its pulses.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_waypoint, Draw, 0) {
  if (instance_exists(ob_player)) ring::Simulate(self);
  line(5); self[v::alpha] = lerp(self[v::alpha], self[v::destroy] == 1 ? 0 : 1, 0.125);
  line(6); ring::Glow(self, self[v::destroy] == 0);
}
