// ob_inmission_dialogue, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_inmission_dialogue, PreCreate, 0) { event_inherited(); }
