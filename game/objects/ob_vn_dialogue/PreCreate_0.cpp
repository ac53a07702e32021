// ob_vn_dialogue, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_vn_dialogue, PreCreate, 0) { event_inherited(); }
