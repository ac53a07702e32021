// Leaving the room does not end a swarm rocket; its alarm does.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rhive, Other, 0) {}
