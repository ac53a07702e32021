// ob_waypoint, Step: dwell inside the ring (deeper counts more) until it is
// passed; a passed ring goes once its last pulse has faded.
#include "game/objects/SoftRing.h"

GAME_EVENT(ob_waypoint, Step, 0) {
  if (instance_exists(ob_player) && ob_player[v::dead] == 0 && self[v::destroy] == 0) {
    const Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    if (d <= self[v::hack_radius]) {
      line(2); self[v::pDist] = d;
      const Value r = self[v::hack_radius];
      line(3); if (d <= 0.6 * r) {
        self[v::timer_spd] = 1;
      } else if (d <= 0.75 * r) {
        self[v::timer_spd] = 0.9;
      } else if (d <= 0.9 * r) {
        self[v::timer_spd] = 0.8;
      } else {
        self[v::timer_spd] = 0.75;
      }
      line(12); self[v::timer] += self[v::timer_spd];
      line(13); if (self[v::timer] >= self[v::hack_time] * 60) {
        self[v::destroy] = 1;
        if (instance_exists(self[v::arr])) {
          with (self[v::arr]) instance_destroy();
        }
        self[v::timer] = self[v::hack_time] * 60;
        ring::WidenPulses(self, other);
        ring::Chime();
      }
    }
  }
  line(24); if (self[v::destroy] == 1) {
    self[v::no_effects] = 1;
    const Value me = self[v::id];
    with (ob_hackspot_effect) {
      if (self[v::parent] == me) other[v::no_effects] = 0;
    }
    if (self[v::no_effects] == 1) instance_destroy();
  }
}
