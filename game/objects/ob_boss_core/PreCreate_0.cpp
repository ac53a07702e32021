// Stand-in until the boss issue of ob_boss_core lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_core, PreCreate, 0) { event_inherited(); }
