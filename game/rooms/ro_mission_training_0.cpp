// One training target gets an off-screen arrow that points at it.
#include "game/lang/Game.h"

GAME_ROOM_CREATION(ro_mission_training, 0) {
  self[v::aoff] = instance_create(self[v::x], self[v::y], ob_arrow_offscreen);
  line(2); self[v::aoff][v::papa] = self[v::id];
  line(3); self[v::aoff][v::icon] = 9;
  line(4); self[v::aoff][v::col] = 16777215;
}
