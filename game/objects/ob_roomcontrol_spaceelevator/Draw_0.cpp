// ob_roomcontrol_spaceelevator, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_spaceelevator, Draw, 0) { roomcontrol_spacelift(0); }
