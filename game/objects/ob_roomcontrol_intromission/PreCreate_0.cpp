// ob_roomcontrol_intromission, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_intromission, PreCreate, 0) { event_inherited(); }
