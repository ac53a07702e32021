// ob_ground, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_ground, PreCreate, 0) { event_inherited(); }
