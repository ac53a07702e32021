// ob_roomcontrol_stealthhack, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_stealthhack, Draw, 0) { roomcontrol_outskirts(0); }
