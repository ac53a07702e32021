// Stand-in until the boss issue of ob_blackknight_controller lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_blackknight_controller, PreCreate, 0) { event_inherited(); }
