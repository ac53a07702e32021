// Stand-in until the opening and story cutscenes issue lands: ob_aegis_finalscene does nothing here yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_aegis_finalscene, Draw, 64) {}
