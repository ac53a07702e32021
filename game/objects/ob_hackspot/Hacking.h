// How fast the hack point fills for a hacker at a distance: four bands,
// faster towards the centre.
#pragma once

#include "game/lang/Game.h"

namespace game::hack {

// Writes timer_spd, rate and the HUD's signal band on the hacker.
inline void ApplyBand(Instance& self, const Value& hacker, const Value& distance) {
  const Value r = self[v::hack_radius];
  struct Band {
    double share, speed, rate, signal;
  };
  static constexpr Band kBands[] = {{0.9, 0.7, 7, 0}, {0.75, 0.8, 6, 1}, {0.6, 0.9, 5, 2}, {-1, 1, 4, 3}};
  for (const Band& band : kBands) {
    if (band.share >= 0 && !(distance > band.share * r)) continue;
    hacker[v::timer_spd] = band.speed * self[v::speed_boost];
    hacker[v::rate] = band.rate;
    global[v::hackspot_distance] = band.signal;
    return;
  }
}

// The link effect from `from` to the point every rate-th frame; `holder`
// keeps the cadence (the point for the jet, each drone for itself).
inline void Link(Instance& self, const Value& holder, const Value& from) {
  holder[v::link_timer] += 1;
  if (holder[v::link_timer] > holder[v::rate]) {
    holder[v::inst] = instance_create(from[v::x], from[v::y], ob_hack_active);
    Of(holder[v::inst])[v::from] = from[v::id];
    Of(holder[v::inst])[v::target] = self[v::id];
    holder[v::link_timer] = 0;
  }
}

inline void Complete(Instance& self, Instance& other) {
  if (self[v::hacking_with_drone]) sc_give_achievement("ach_dronehack");
  global[v::objective_progress] += 1;
  self[v::timer] = self[v::hack_time] * 60;
  ring::WidenPulses(self, other);
  show_mission_text(lang[v::target_hacked]);
  ring::Chime();
}

}  // namespace game::hack
