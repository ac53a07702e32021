// ob_gameplay_gui, Draw End: nothing to draw after the world.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Draw, 73) {}
