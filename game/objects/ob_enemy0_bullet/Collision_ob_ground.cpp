// ob_enemy0_bullet, collision with the terrain: the bullet ends.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Collision, ob_ground) { instance_destroy(); }
