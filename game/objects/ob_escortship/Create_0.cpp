// ob_escortship, Create: the ship waits at the start of its voyage on the
// sea line (where it was placed, in a room without ground).
#include "game/objects/OffscreenArrow.h"

GAME_EVENT(ob_escortship, Create, 0) {
  self[v::objectiveTime] = 120;
  self[v::startX] = self[v::room_width] * 0.1;
  self[v::endX] = self[v::room_width] * 0.9;
  self[v::x] = self[v::startX];
  if (instance_exists(ob_ground)) self[v::y] = ob_ground[v::y];
  line(2); self[v::hp_start] = 400;
  self[v::hp] = self[v::hp_start];
  self[v::dead] = 0;
  self[v::hit] = 0;
  self[v::gameover] = 0;
  line(3); self[v::image_speed] = 0;
  self[v::image_index] = 0;
  self[v::depth] = 0;
  line(4); MakeOffscreenArrow(self, 5, 6287582);
  line(5); self[v::stage] = 0;
}
