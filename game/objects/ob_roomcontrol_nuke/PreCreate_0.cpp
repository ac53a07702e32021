// ob_roomcontrol_nuke, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_nuke, PreCreate, 0) { event_inherited(); }
