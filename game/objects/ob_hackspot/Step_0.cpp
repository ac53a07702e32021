// ob_hackspot, Step: the active point fills while the jet (and, a little,
// each drone) is inside its radius; full, it counts as hacked.
#include "game/objects/SoftRing.h"
#include "game/objects/ob_hackspot/Hacking.h"

GAME_EVENT(ob_hackspot, Step, 0) {
  self[v::speed_boost] = global[v::hack_module] == 1 ? 1.25 : 1;
  line(2); if (self[v::num] != global[v::objective_progress]) return;
  line(3); if (instance_exists(ob_player) && ob_player[v::dead] == 0) {
    const Value player = ob_player[v::id];
    const Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    if (d <= self[v::hack_radius]) {
      self[v::pDist] = d;
      hack::ApplyBand(self, self[v::id], d);
      self[v::timer] += self[v::timer_spd];
      hack::Link(self, self[v::id], player);
    } else {
      global[v::hackspot_distance] = -1;
    }
    line(20); self[v::hacking_with_drone] = 0;
    line(21); with (ob_player_drone) {
      const Value dd = point_distance(self[v::x], self[v::y], other[v::x], other[v::y]);
      if (dd <= other[v::hack_radius]) {
        self[v::pDist] = dd;
        hack::ApplyBand(other, self[v::id], dd);
        other[v::timer] += self[v::timer_spd] * 0.15;
        hack::Link(other, self[v::id], self[v::id]);
        other[v::hacking_with_drone] = 1;
      }
    }
    line(32); if (self[v::timer] >= self[v::hack_time] * 60) hack::Complete(self, other);
  }
  line(34); global[v::show_progress] = floor(self[v::timer] / (self[v::hack_time] * 60) * 100);
}
