// ob_roomcontrol_mission_ace, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_ace, PreCreate, 0) { event_inherited(); }
