// Stand-in until the Enemies and mission objects issue lands: nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, PreCreate, 0) {}
