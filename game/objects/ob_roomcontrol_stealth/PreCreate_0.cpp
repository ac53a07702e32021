// ob_roomcontrol_stealth, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_stealth, PreCreate, 0) { event_inherited(); }
