// ob_roomcontrol_quadtank, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_quadtank, Draw, 0) { roomcontrol_desert_m7(0); }
