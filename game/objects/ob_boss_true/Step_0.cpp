// Stand-in until the boss issue of ob_boss_true lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_true, Step, 0) {}
