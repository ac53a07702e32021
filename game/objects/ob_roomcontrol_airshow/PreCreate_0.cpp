// ob_roomcontrol_airshow, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_airshow, PreCreate, 0) { event_inherited(); }
