// The ring geometry of the radial bars: points at an angle on a circle
// (growing angles turn clockwise on screen) and the two triangles of one
// segment between the inner and outer circles.
#pragma once

#include "game/lang/Game.h"

namespace game {

struct RingPoint {
  Value x, y;
};

inline RingPoint OnRing(const Value& x, const Value& y, const Value& radius, const Value& angle) {
  const Value radians = angle * 0.0174532925199433;
  return {x + cos(radians) * radius, y + sin(radians) * radius};
}

inline void RingSegment(const RingPoint& innerFrom, const RingPoint& innerTo, const RingPoint& outerFrom,
                        const RingPoint& outerTo, const Value& colour) {
  draw_triangle_colour(innerFrom.x, innerFrom.y, innerTo.x, innerTo.y, outerFrom.x, outerFrom.y, colour, colour,
                       colour, false);
  draw_triangle_colour(innerTo.x, innerTo.y, outerFrom.x, outerFrom.y, outerTo.x, outerTo.y, colour, colour, colour,
                       false);
}

// Walks the bar's segments from the start angle, whole steps until the
// extent is reached, calling draw(θ, travelled, inner, next inner, outer,
// next outer) for each. Answers the angle where it stopped and the last
// inner and outer points.
template <typename DrawSegment>
void WalkRing(const Arguments& argument, Value& theta, RingPoint& inner, RingPoint& outer, DrawSegment draw) {
  const Value x = argument[0], y = argument[1], extent = argument[2], radius = argument[3];
  const Value outerRadius = radius + argument[4], step = argument[6], start = argument[7];
  theta = start;
  inner = OnRing(x, y, radius, theta);
  outer = OnRing(x, y, outerRadius, theta);
  Value travelled = 0;
  while (theta < start + extent) {
    const RingPoint nextInner = OnRing(x, y, radius, theta + step);
    const RingPoint nextOuter = OnRing(x, y, outerRadius, theta + step);
    draw(travelled, inner, nextInner, outer, nextOuter);
    inner = nextInner;
    outer = nextOuter;
    theta += step;
    travelled += step;
  }
}

}  // namespace game
