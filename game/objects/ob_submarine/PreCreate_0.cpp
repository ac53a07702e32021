// Stand-in until the boss issue of ob_submarine lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_submarine, PreCreate, 0) { event_inherited(); }
