// ob_ground, Draw: the sea as one stretched sprite, or the land as a few
// tiles around each visible view; a black band under the surface while the
// white-and-black effect runs.
#include "game/lang/Game.h"

namespace {
void DrawTiles(game::Instance& self, const game::Value& sprite, double spacing, int first, int last, double dy) {
  using namespace game;
  // The camera's x truncated, then divided with the quotient truncated:
  // both toward zero.
  const Value cameraX = __view_get(0, self[v::gi]);
  const Value start = div(sign(cameraX) * floor(abs(cameraX)), spacing);
  self[v::starti] = start;
  for (int i = first; i <= last; ++i) {
    self[v::i] = i;
    draw_sprite_ext(sprite, 0, (start + i) * spacing, ob_ground[v::y] + dy, 1, 1, 0, 16777215, 1);
  }
}
}  // namespace

GAME_EVENT(ob_ground, Draw, 0) {
  draw_set_alpha(1);
  line(2); const Value where = global[v::location];
  if (where == "ocean") {
    self[v::depth] = -140;
    draw_sprite_stretched(536, 0, -600, self[v::y], self[v::room_width] + 1200, 1000);
  } else if (where == "favela" || where == "desert" || where == "nightcity") {
    self[v::depth] = 5000;
    for (self[v::gi] = 0; self[v::gi] <= 1; self[v::gi] += 1) {
      if (!__view_get(10, self[v::gi])) continue;
      draw_set_blend_mode(0);
      DrawTiles(self, self[v::groundtype], 862, -1, 3, 0);
      DrawTiles(self, 550, 256, -2, 7, 32);
    }
  }
  line(20); draw_set_colour(0);
  line(21); if (round(global[v::white_black_screen]) > -1) {
    draw_rectangle(-600, self[v::y], self[v::room_width] + 1200, self[v::y] + 300, false);
  }
  line(23); draw_set_colour(16777215);
}
