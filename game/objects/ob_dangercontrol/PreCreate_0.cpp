// ob_dangercontrol, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_dangercontrol, PreCreate, 0) { event_inherited(); }
