// Stand-in until the boss issue of ob_submarine lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_submarine, Step, 2) {}
