// ob_enemy_spawner, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_spawner, PreCreate, 0) { event_inherited(); }
