// ob_system, Draw 74: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Draw, 74) {}
