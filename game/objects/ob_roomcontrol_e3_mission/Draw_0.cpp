// ob_roomcontrol_e3_mission, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_mission, Draw, 0) { roomcontrol_cityshore(0); }
