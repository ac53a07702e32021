// ob_escortship, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, PreCreate, 0) { event_inherited(); }
