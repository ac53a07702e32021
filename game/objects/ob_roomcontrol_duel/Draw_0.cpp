// ob_roomcontrol_duel, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_duel, Draw, 0) { roomcontrol_valley_m7(0); }
