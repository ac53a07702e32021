// ob_explosion, Draw: a black then a white disc of new random size each
// frame (larger for explosions that throw debris), and the edge streak.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_explosion, Draw, 0) {
  const Value clock = self[v::alarm][0];
  const bool debris = self[v::spawn_traces] == 1 || self[v::spawn_traces] == 2;
  const bool plain = self[v::spawn_traces] == 0;
  line(2); if (self[v::draw_effects] == 1) {
    line(3); draw_set_colour(0);
    line(4); if (clock > 7 && clock <= 10) {
      if (debris) draw_circle_custom(self[v::x], self[v::y], irandom_range(32, 46), false);
      if (plain) draw_circle_custom(self[v::x], self[v::y], irandom_range(32, 40), false);
    }
    line(8); draw_set_colour(16777215);
    line(9); if (clock > 4 && clock <= 7) {
      if (debris) draw_circle_custom(self[v::x], self[v::y], irandom_range(58, 76), false);
      if (plain) draw_circle_custom(self[v::x], self[v::y], irandom_range(40, 58), false);
    }
    line(13); draw_set_colour(16777215);
  }
  line(15); DrawEdgeStreak(self, global[v::xview], global[v::yview]);
}
