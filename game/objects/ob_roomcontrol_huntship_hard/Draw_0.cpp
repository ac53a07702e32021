// ob_roomcontrol_huntship_hard, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_huntship_hard, Draw, 0) { roomcontrol_spacelift_far(0); }
