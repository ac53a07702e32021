// ob_enemy1_rocket, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, PreCreate, 0) { event_inherited(); }
