// Stand-in until the boss issue of ob_boss_core lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_core, Destroy, 0) {}
