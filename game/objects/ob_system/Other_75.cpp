// ob_system, Other 75: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 75) {}
