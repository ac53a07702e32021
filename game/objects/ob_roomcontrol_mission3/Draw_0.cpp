// ob_roomcontrol_mission3, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission3, Draw, 0) { roomcontrol_valley_m7(0); }
