// ob_roomcontrol_sharpedge, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_sharpedge, PreCreate, 0) { event_inherited(); }
