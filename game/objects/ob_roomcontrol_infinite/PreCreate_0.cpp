// ob_roomcontrol_infinite, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_infinite, PreCreate, 0) { event_inherited(); }
