// ob_screencontrol, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, PreCreate, 0) { event_inherited(); }
