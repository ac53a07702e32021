// Leaving the room does not end a rocket; its alarm does.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket, Other, 0) {}
