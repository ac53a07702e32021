// ob_system, PreCreate 0: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, PreCreate, 0) {}
