// draw_rankbar(x, y, extent, radius, thickness, colour, step, start): the
// results screen's rank ring, each segment in the colour of the rank its
// start has reached, with flickering additive glints at the leading edge.
#include "game/lang/Game.h"
#include "game/scripts/RingBar.h"

namespace game {
namespace {

constexpr int kGlintSprite = 1294;

// The rank colour of a segment that starts `travelled` degrees in.
Value RankColour(const Value& travelled, const Value (&colours)[6]) {
  Value colour = colours[0];
  for (int rank = 1; rank < 6; ++rank) {
    if (travelled > 72 * rank) colour = colours[rank];
  }
  return colour;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(draw_rankbar) {
  line(2); const Value scale = Value(global[v::gui_720p]) ? 1 : 0.75;
  line(3); const Value colours[6] = {make_colour_rgb(214, 222, 225), make_colour_rgb(132, 74, 164),
                                     make_colour_rgb(116, 214, 245), make_colour_rgb(255, 146, 0),
                                     make_colour_rgb(233, 52, 92),   make_colour_rgb(255, 216, 62)};
  Value colour = argument[5];
  Value theta;
  RingPoint inner, outer;
  line(10); WalkRing(argument, theta, inner, outer,
                     [&](const Value& travelled, const RingPoint& i0, const RingPoint& i1, const RingPoint& o0,
                         const RingPoint& o1) {
                       colour = RankColour(travelled, colours);
                       RingSegment(i0, i1, o0, o1, colour);
                     });
  line(20); const Value a1 = random_range(0.6, 1);
  const Value a2 = random_range(0.6, 1);
  const Value s1 = random_range(0.5, 1.5) * scale;
  const Value s2 = random_range(0.5, 1.5) * scale;
  line(24); const Value angle = -(theta - argument[6]);
  line(25); draw_set_blend_mode(bm_add);
  for (const RingPoint& edge : {outer, inner}) {
    DrawSpriteExtDirect(kGlintSprite, 0, edge.x, edge.y, 0.3 * s1, 0.1 * s1, angle, colour, a1);
    DrawSpriteExtDirect(kGlintSprite, 0, edge.x, edge.y, 0.1 * s2, 0.05 * s2, angle, colours[2], a2);
  }
  line(30); draw_set_blend_mode(bm_normal);
  return 0;
}
