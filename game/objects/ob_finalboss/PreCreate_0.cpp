// Stand-in until the boss issue of ob_finalboss lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_finalboss, PreCreate, 0) { event_inherited(); }
