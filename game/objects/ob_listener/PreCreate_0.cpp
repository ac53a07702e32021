// ob_listener, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_listener, PreCreate, 0) { event_inherited(); }
