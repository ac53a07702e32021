// ob_roomcontrol_friendly, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_friendly, PreCreate, 0) { event_inherited(); }
