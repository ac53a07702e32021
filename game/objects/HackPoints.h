// The fixed hack points of the hacking missions: where each stands in the
// room, its place in the hacking order, its time (seconds at the full rate,
// another in new game plus) and its radius.
#pragma once

#include "game/lang/Game.h"

namespace game::mission {

struct HackPoint {
  double widthFactor, heightOffset;  // at room_width × factor, room_height − offset
  int num;
  double hackTime, hackTimeNewGamePlus, hackRadius;
};

// Creates the point through the controller's `inst`, then sets what its own
// creation left at 0.
inline void PlaceHackPoint(Instance& self, const HackPoint& point) {
  self[v::inst] = instance_create(self[v::room_width] * point.widthFactor, self[v::room_height] - point.heightOffset,
                                  ob_hackspot);
  self[v::inst][v::num] = point.num;
  self[v::inst][v::hack_time] = point.hackTime;
  self[v::inst][v::hack_radius] = point.hackRadius;
  if (global[v::newgameplus]) self[v::inst][v::hack_time] = point.hackTimeNewGamePlus;
}

}  // namespace game::mission
