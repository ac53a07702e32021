// ob_effect_crash, Draw.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Draw, 0) { draw_self(); }
