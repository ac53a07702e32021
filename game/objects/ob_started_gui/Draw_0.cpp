// ob_started_gui, Draw: the banner draws only on the GUI layer.
#include "game/lang/Game.h"

GAME_EVENT(ob_started_gui, Draw, 0) {}
