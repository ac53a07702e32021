// ob_roomcontrol_swarms, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_swarms, PreCreate, 0) { event_inherited(); }
