// ob_boss_parent, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_parent, PreCreate, 0) { event_inherited(); }
