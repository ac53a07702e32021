// ob_roomcontrol_truefinalboss, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_truefinalboss, PreCreate, 0) { event_inherited(); }
