// ob_roomcontrol_finalboss, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_finalboss, PreCreate, 0) { event_inherited(); }
