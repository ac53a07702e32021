// Stand-in until the boss issue of ob_finalboss lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_finalboss, Alarm, 2) {}
