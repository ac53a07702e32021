// ob_target_generic, Alarm, 4: nothing; a target neither manoeuvres nor crashes.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Alarm, 4) {}
