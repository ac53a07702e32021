// ob_system, Step 1: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Step, 1) {}
