// ob_effect_crash, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, PreCreate, 0) { event_inherited(); }
