// ob_system, Other 72 (save/load event): the game saves through its own
// files and waits on no asynchronous save, so there is nothing to do.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 72) {}
