// Stand-in until the overworld issue lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_ow_gui, Other, 11) {}
