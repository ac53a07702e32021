// ob_light_test, Step: the glow never changes.
#include "game/lang/Game.h"

GAME_EVENT(ob_light_test, Step, 0) {}
