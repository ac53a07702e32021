// ob_roomcontrol_huntship, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_huntship, Draw, 0) { roomcontrol_ocean(0); }
