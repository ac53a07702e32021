// ob_system, Draw 64: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Draw, 64) {}
