// ob_roomcontrol_core, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_core, PreCreate, 0) { event_inherited(); }
