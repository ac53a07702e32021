// Stand-in until the mission controllers issue (42) lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_infinitegamecontroller, Other, 10) {}
