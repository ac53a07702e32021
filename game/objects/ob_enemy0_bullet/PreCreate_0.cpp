// ob_enemy0_bullet, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, PreCreate, 0) { event_inherited(); }
