// Background_test, Draw: the quad's horizon and ground edges placed from
// view 0, with parallax across the room.
#include "game/lang/Game.h"

GAME_EVENT(Background_test, Draw, 0) {
  const Value cx = __view_get(0, 0) + __view_get(2, 0) / 2;
  const Value cy = __view_get(1, 0) + __view_get(3, 0) / 2;
  line(1); self[v::t] = clamp(map_range(cx, self[v::minX], self[v::maxX], 0, 1), 0, 1);
  line(2); self[v::hX1] = __view_get(0, 0) + self[v::t] * self[v::width] * (1 - self[v::horizonWidth]);
  line(3); self[v::hX2] = self[v::hX1] + self[v::width] * self[v::horizonWidth];
  line(4); self[v::gX1] = self[v::hX1] - (cx - self[v::hX1]) * 15;
  self[v::gX2] = self[v::hX2] + (self[v::hX2] - cx) * 15;
  line(5); self[v::t] = clamp(map_range(cy, self[v::minY], self[v::maxY], 0, 1), 0, 1);
  line(6); self[v::vY] = __view_get(1, 0) + __view_get(3, 0);
  line(7); self[v::hY] = self[v::vY] + self[v::horizonOffset] - self[v::t] * self[v::horizonOffset] - self[v::horizonHeight];
  line(8); self[v::gY] = self[v::vY] + self[v::groundOffset] - self[v::t] * self[v::groundOffset];
  line(9); draw_sprite_pos_fixed(self[v::bgSpr], 0, self[v::hX1], self[v::hY], self[v::hX2], self[v::hY], self[v::gX2],
                                 self[v::gY], self[v::gX1], self[v::gY], 16777215, 1);
}
