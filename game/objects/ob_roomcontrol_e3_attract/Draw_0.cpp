// ob_roomcontrol_e3_attract, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_attract, Draw, 0) { roomcontrol_city_m7(0); }
