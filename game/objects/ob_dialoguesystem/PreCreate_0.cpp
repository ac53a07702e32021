// ob_dialoguesystem, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_dialoguesystem, PreCreate, 0) { event_inherited(); }
