// ob_globalai, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_globalai, PreCreate, 0) { event_inherited(); }
