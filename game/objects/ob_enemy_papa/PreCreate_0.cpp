// ob_enemy_papa, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_papa, PreCreate, 0) { event_inherited(); }
