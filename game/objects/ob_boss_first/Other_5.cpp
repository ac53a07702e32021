// Stand-in until the boss issue of ob_boss_first lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_first, Other, 5) {}
