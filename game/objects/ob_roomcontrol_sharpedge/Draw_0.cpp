// ob_roomcontrol_sharpedge, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_sharpedge, Draw, 0) { roomcontrol_backshore(0); }
