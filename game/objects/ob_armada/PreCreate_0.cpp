// Stand-in until the boss issue of ob_armada lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_armada, PreCreate, 0) { event_inherited(); }
