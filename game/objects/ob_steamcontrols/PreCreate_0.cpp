// ob_steamcontrols, pre-creation: only the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_steamcontrols, PreCreate, 0) { event_inherited(); }
