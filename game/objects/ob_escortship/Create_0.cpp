// Stand-in until the Enemies and mission objects issue lands: the ship's
// `dead` flag that the camera reads, at its creation value.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Create, 0) { self[v::dead] = false; }
