// ob_roomcontrol_e3_attract, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_attract, PreCreate, 0) { event_inherited(); }
