// Stand-in until the boss issue of ob_blackknight_controller lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_blackknight_controller, Step, 2) {}
