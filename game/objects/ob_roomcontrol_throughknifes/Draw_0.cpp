// ob_roomcontrol_throughknifes, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_throughknifes, Draw, 0) { roomcontrol_ocean_sunset(0); }
