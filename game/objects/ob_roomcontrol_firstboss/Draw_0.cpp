// ob_roomcontrol_firstboss, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_firstboss, Draw, 0) { roomcontrol_intro_ocean(0); }
