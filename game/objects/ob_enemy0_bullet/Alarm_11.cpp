// ob_enemy0_bullet, Alarm 11: the end of a limited life.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Alarm, 11) { instance_destroy(); }
