// ob_roomcontrol_nuke, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_nuke, Draw, 0) { roomcontrol_ocean(0); }
