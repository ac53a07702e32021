// ob_roomcontrol_truefinalboss, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_truefinalboss, Draw, 0) { roomcontrol_truefinalboss(0); }
