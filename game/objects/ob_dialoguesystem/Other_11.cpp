// ob_dialoguesystem, User event 1: nothing; the objects built on the player
// that need one define their own.
#include "game/lang/Game.h"

GAME_EVENT(ob_dialoguesystem, Other, 11) {}
