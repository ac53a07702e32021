// ob_roomcontrol_e3_mission, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_mission, PreCreate, 0) { event_inherited(); }
