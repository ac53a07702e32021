// Stand-in until the arcade cards, camera and screen control issue lands: ob_cloudcontrol_night keeps only the 2000-pixel spacing of the night cloud copies that the capitol at dusk reads.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloudcontrol_night, Create, 0) { self[v::cW] = 2000; }
