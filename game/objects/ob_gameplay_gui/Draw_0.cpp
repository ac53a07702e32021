#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Draw, 0) {}
