// ob_sun, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_sun, PreCreate, 0) { event_inherited(); }
