// ob_victoryscreen, Draw GUI Begin: nothing.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Draw, 74) {}
