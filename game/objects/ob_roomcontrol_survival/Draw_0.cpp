// ob_roomcontrol_survival, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_survival, Draw, 0) { roomcontrol_intro_ocean(0); }
