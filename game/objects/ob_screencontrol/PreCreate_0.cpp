// Stand-in until the arcade cards, camera and screen control issue lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, PreCreate, 0) { event_inherited(); }
