// ob_effect_crash, Outside room: the piece is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Other, 0) { instance_destroy(); }
