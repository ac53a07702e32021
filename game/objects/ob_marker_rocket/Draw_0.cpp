// ob_marker_rocket, Draw: the marker draws on the GUI layer only.
#include "game/lang/Game.h"

GAME_EVENT(ob_marker_rocket, Draw, 0) {}
