// Stand-in until the infinite arcade mode issue lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_infinitegamecontroller, Other, 5) {}
