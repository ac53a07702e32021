// The ribbon trails' shared steps over the caller's ArrayTrail (rows of x,
// y and the path length travelled up to the point, newest first): record
// the head, walk the band's vertex pairs, shift the rows one place back.
#pragma once

#include "game/lang/Game.h"

namespace game {

// Row 0 follows the instance, its travelled length the previous row's plus
// the step between them.
inline Value RecordTrailHead(Instance& self) {
  self[v::ArrayTrail][0][0] = self[v::x];
  self[v::ArrayTrail][0][1] = self[v::y];
  const Value h = array_height_2d(self[v::ArrayTrail]);
  if (h <= 1) {
    self[v::ArrayTrail][0][2] = 0;
  } else {
    self[v::ArrayTrail][0][2] = point_distance(self[v::ArrayTrail][0][0], self[v::ArrayTrail][0][1],
                                               self[v::ArrayTrail][1][0], self[v::ArrayTrail][1][1]) +
                                self[v::ArrayTrail][1][2];
  }
  return h;
}

// Calls pair(i, dx, dy, alpha) for each of the n newest points: the offset
// across the band (the direction towards the next older point, kept over
// equal points) and the fading alpha.
template <typename VertexPair>
void WalkTrail(Instance& self, const Value& n, const Value& width, const Value& taper, const Value& alphaFactor,
               VertexPair pair) {
  Value direction = 0;
  for (Value i = 0; i < n; ++i) {
    const Value x0 = self[v::ArrayTrail][i][0], y0 = self[v::ArrayTrail][i][1];
    const Value x1 = self[v::ArrayTrail][i + 1][0], y1 = self[v::ArrayTrail][i + 1][1];
    if (x1 != x0 || y1 != y0) direction = point_direction(x0, y0, x1, y1);
    const Value halfWidth = width / 2 - ((i + 1) / n * width / 2) * taper;
    const Value dx = lengthdir_x(halfWidth, direction + 90);
    const Value dy = lengthdir_y(halfWidth, direction + 90);
    pair(i, dx, dy, (n - i) / (n / 2) * alphaFactor);
  }
}

// Moves the newest `count` rows one place towards the tail.
inline void ShiftTrail(Instance& self, const Value& count) {
  for (Value i = count; i >= 1; --i) {
    for (int column = 0; column < 3; ++column) self[v::ArrayTrail][i][column] = self[v::ArrayTrail][i - 1][column];
  }
}

}  // namespace game
