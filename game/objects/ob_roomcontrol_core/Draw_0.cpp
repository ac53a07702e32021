// ob_roomcontrol_core, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_core, Draw, 0) { roomcontrol_backshore(0); }
