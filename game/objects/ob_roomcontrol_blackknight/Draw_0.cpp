// ob_roomcontrol_blackknight, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_blackknight, Draw, 0) { roomcontrol_orbit(0); }
