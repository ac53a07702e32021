// ob_system, Pre-Create: the parent's, as every object's.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, PreCreate, 0) { event_inherited(); }
