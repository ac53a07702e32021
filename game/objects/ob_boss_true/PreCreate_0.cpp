// Stand-in until the boss issue of ob_boss_true lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_true, PreCreate, 0) { event_inherited(); }
