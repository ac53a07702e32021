// ob_sys_maincollision, PreCreate: the parent's; the object is a parent and
// has no behaviour of its own.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_maincollision, PreCreate, 0) { event_inherited(); }
