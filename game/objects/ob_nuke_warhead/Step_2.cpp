// Stand-in until the boss issue of ob_nuke_warhead lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_nuke_warhead, Step, 2) {}
