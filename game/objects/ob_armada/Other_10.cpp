// Stand-in until the boss issue of ob_armada lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_armada, Other, 10) {}
