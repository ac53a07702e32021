// Stand-in until the arcade cards, camera and screen control issue lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, Step, 0) {}
