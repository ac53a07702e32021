// ob_target_master, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_master, PreCreate, 0) { event_inherited(); }
