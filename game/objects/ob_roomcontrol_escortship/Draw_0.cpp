// ob_roomcontrol_escortship, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_escortship, Draw, 0) { roomcontrol_cityshore_sunset(0); }
