// ob_roomcontrol_mission_ginstory, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_ginstory, Draw, 0) { roomcontrol_ocean_sunset(0); }
