// ob_flash, Alarm 0: unused.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, Alarm, 0) {}
