// Stand-in until the boss issue of ob_serpent lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_serpent, Step, 2) {}
