// The module never shows.
#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare, Draw, 0) {}
