// ob_system, Draw End: the controller draws nothing after the views.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Draw, 73) {}
