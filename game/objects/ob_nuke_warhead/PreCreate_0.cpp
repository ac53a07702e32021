// Stand-in until the boss issue of ob_nuke_warhead lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_nuke_warhead, PreCreate, 0) { event_inherited(); }
