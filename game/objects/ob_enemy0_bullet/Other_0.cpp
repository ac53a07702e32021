// ob_enemy0_bullet, outside the room: nothing; leaving the room alone does not end the bullet.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Other, 0) {}
