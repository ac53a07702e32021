// Stand-in until the boss issue of ob_boss_first lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_first, PreCreate, 0) { event_inherited(); }
