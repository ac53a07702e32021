// Stand-in until the issue of the training targets lands: nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Alarm, 1) {}
