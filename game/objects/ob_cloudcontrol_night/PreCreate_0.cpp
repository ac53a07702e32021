// Stand-in until the arcade cards, camera and screen control issue lands: ob_cloudcontrol_night, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloudcontrol_night, PreCreate, 0) { event_inherited(); }
