// Stand-in until the opening and story cutscenes issue lands: ob_aegis_finalscene, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_aegis_finalscene, PreCreate, 0) { event_inherited(); }
