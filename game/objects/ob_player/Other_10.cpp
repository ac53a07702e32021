// Stand-in until the Player jet issue lands: nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Other, 10) {}
