// ob_arrow_boss, Draw: the marker draws on the GUI layer only.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_boss, Draw, 0) {}
