// ob_escortship, collision with an enemy unit: both sides lose 5, each at
// most once per flash.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Collision, ob_enemy_papa) {
  if (self[v::hit] == 0) {
    self[v::hit] = 1;
    self[v::hp] -= 5;
    self[v::alarm][0] = 3;
  }
  line(6); if (other[v::hit] == 0) {
    other[v::hit] = 1;
    other[v::hp] -= 5;
    with (other) self[v::alarm][0] = 3;
  }
}
