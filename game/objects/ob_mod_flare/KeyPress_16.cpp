// The Shift key does nothing here.
#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare, KeyPress, 16) {}
