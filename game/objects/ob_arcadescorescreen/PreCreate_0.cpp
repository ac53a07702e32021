// ob_arcadescorescreen, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_arcadescorescreen, PreCreate, 0) { event_inherited(); }
