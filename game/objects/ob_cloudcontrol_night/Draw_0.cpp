// Stand-in until the arcade cards, camera and screen control issue lands: ob_cloudcontrol_night does nothing here yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloudcontrol_night, Draw, 0) {}
