// ob_effect_crash_jet, Outside room: the wreck ends (and explodes).
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Other, 0) { instance_destroy(); }
