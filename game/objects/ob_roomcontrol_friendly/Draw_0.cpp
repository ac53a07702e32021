// ob_roomcontrol_friendly, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_friendly, Draw, 0) { roomcontrol_ocean_empty(0); }
