// ob_roomcontrol_finalcutscene, Draw: the level's backdrop for the view being drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_finalcutscene, Draw, 0) { roomcontrol_dusk(0); }
