// ob_escortship, collision with an enemy bullet: its damage, a short flash,
// and the bullet is spent.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Collision, ob_bullet_papa) {
  self[v::hp] -= other[v::dmg];
  self[v::hit] = 1;
  self[v::alarm][0] = 2;
  line(4); with (other) instance_destroy();
}
