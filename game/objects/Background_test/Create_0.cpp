// Background_test, Create: a ground plane in perspective between a horizon
// and the ground line, scrolling with view 0.
#include "game/lang/Game.h"

GAME_EVENT(Background_test, Create, 0) {
  self[v::bgSpr] = 1277;
  self[v::minX] = 0;
  self[v::maxX] = self[v::room_width];
  self[v::minY] = 0;
  self[v::maxY] = self[v::room_height];
  line(6); self[v::width] = __view_get(2, 0);
  self[v::horizonWidth] = 1.5;
  self[v::horizonHeight] = 240;
  self[v::horizonOffset] = 100;
  // A room without ground puts the ground line at the room's top.
  line(10); self[v::groundOffset] = instance_exists(ob_ground) ? Value(ob_ground[v::y]) : Value(0);
}
