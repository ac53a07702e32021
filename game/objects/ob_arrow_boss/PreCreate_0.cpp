// ob_arrow_boss, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_boss, PreCreate, 0) { event_inherited(); }
