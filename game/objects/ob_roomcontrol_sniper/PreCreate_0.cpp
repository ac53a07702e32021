// ob_roomcontrol_sniper, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_sniper, PreCreate, 0) { event_inherited(); }
