// ob_effect_crash_jet, Alarm 2: the timed explosion.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Alarm, 2) { instance_destroy(); }
