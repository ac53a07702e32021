// ob_scoresystem, Draw_0: the score object draws nothing.
#include "game/lang/Game.h"

GAME_EVENT(ob_scoresystem, Draw, 0) {}
