// ob_target_multipoint, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_multipoint, PreCreate, 0) { event_inherited(); }
