// oFlare, Draw: the placeholder flare draws nothing.
#include "game/lang/Game.h"

GAME_EVENT(oFlare, Draw, 0) {}
