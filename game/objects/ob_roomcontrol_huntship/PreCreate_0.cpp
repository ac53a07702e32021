// ob_roomcontrol_huntship, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_huntship, PreCreate, 0) { event_inherited(); }
