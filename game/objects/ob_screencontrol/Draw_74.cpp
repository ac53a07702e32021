// ob_screencontrol, Draw GUI Begin: nothing.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, Draw, 74) {}
