// ob_scoresystem, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_scoresystem, PreCreate, 0) { event_inherited(); }
