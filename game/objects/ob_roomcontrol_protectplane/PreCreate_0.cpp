// ob_roomcontrol_protectplane, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_protectplane, PreCreate, 0) { event_inherited(); }
