// A charge that leaves the room falls on until its alarm or the ground ends it.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_proxi, Other, 0) {}
