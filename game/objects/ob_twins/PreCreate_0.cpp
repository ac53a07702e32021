// Stand-in until the boss issue of ob_twins lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_twins, PreCreate, 0) { event_inherited(); }
