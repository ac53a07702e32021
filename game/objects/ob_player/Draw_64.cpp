// ob_player, Draw GUI: the jet draws nothing on the GUI layer.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Draw, 64) {}
