// Stand-in until the boss issue of ob_serpent lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_serpent, PreCreate, 0) { event_inherited(); }
