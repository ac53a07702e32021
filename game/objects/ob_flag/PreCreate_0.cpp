// ob_flag, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_flag, PreCreate, 0) { event_inherited(); }
