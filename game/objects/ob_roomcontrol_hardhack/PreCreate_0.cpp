// ob_roomcontrol_hardhack, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_hardhack, PreCreate, 0) { event_inherited(); }
