// ob_victoryscreen, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, PreCreate, 0) { event_inherited(); }
