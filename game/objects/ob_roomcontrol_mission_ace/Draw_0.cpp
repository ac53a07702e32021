// ob_roomcontrol_mission_ace, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_ace, Draw, 0) { roomcontrol_valley_m7(0); }
