// ob_roomcontrol_mission1, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission1, Draw, 0) { roomcontrol_ocean_empty(0); }
