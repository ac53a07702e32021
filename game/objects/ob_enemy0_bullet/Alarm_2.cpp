// ob_enemy0_bullet, Alarm 2: nothing; leaving the room alone does not end the bullet.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Alarm, 2) {}
