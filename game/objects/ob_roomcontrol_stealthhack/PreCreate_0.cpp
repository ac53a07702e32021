// ob_roomcontrol_stealthhack, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_stealthhack, PreCreate, 0) { event_inherited(); }
