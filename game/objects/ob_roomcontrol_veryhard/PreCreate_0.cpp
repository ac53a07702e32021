// ob_roomcontrol_veryhard, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_veryhard, PreCreate, 0) { event_inherited(); }
