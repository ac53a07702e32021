// ob_enemy1_rocket, collision with the player's shield: it stops the rocket
// only while it is up.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Collision, ob_mod_shield) {
  if (other[v::active] == 1) instance_destroy();
}
