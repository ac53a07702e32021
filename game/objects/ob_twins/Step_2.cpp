// Stand-in until the boss issue of ob_twins lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_twins, Step, 2) {}
