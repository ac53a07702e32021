// ob_roomcontrol_mission4, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission4, PreCreate, 0) { event_inherited(); }
