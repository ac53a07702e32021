// ob_player, pre-create: the parent object's pre-create, as every object has.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, PreCreate, 0) { event_inherited(); }
