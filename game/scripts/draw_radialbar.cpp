// draw_radialbar(x, y, extent, radius, thickness, colour, step, start): a
// ring arc of filled triangles in whole steps, clockwise on screen from the
// start angle, in the current draw alpha.
#include "game/lang/Game.h"
#include "game/scripts/RingBar.h"

GAME_SCRIPT(draw_radialbar) {
  const Value colour = argument[5];
  Value theta;
  RingPoint inner, outer;
  WalkRing(argument, theta, inner, outer,
           [&](const Value&, const RingPoint& i0, const RingPoint& i1, const RingPoint& o0, const RingPoint& o1) {
             RingSegment(i0, i1, o0, o1, colour);
           });
  return 0;
}
