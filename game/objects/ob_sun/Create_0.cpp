// ob_sun, Create: the sun rides at a fixed height.
#include "game/lang/Game.h"

GAME_EVENT(ob_sun, Create, 0) { self[v::y] = 60; }
