// ob_roomcontrol_dominationeasy, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_dominationeasy, Draw, 0) { roomcontrol_cityshore(0); }
