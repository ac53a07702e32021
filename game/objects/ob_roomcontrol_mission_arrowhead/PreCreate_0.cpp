// ob_roomcontrol_mission_arrowhead, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_arrowhead, PreCreate, 0) { event_inherited(); }
