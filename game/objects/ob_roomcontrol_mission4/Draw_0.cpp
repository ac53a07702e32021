// ob_roomcontrol_mission4, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission4, Draw, 0) { roomcontrol_cityshore(0); }
