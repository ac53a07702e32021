// The shell is not removed outside the room; its alarm ends it.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_AP, Other, 0) {}
