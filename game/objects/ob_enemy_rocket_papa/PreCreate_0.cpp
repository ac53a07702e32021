// ob_enemy_rocket_papa, PreCreate: the enemy rockets' family gives its
// children no behaviour of its own.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_rocket_papa, PreCreate, 0) { event_inherited(); }
