// ob_target_generic, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, PreCreate, 0) { event_inherited(); }
